#pragma once
#include <functional>

namespace engine {

// An easing: the fraction of a tween's time (0..1) to the fraction of its way. Values outside
// 0..1 are allowed (overshooting eases). An empty function is linear.
using EaseFunction = std::function<float(float)>;

// How a looping tween starts its next pass: again from its start, or back the way it came.
enum class LoopType { Restart, Yoyo };

// Which way a rotation tween turns: the shortest way to the end orientation, or through the
// Euler angles as given, whole turns included.
enum class RotateMode { Shortest, WholeTurns };

}  // namespace engine
