#pragma once
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Block.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "utility/utilitys/EaseStyle.h"

namespace QuillbeamGames {

// Shakes the world position of transforms with Perlin noise; the shakes run as routines of one
// shared component that survives scene loads. A shake removes its own offset when it ends, so
// moves that others give the transform meanwhile survive it, and shakes on one transform add up.
// Main thread only.
class PerlinShaker : public engine::Behaviour {
  public:
    // The shared shaker: object "PerlinShaker" kept across scene loads, made again whenever the
    // previous one has been destroyed.
    static PerlinShaker* Instance();

    // Starts Shaking as a routine of the shared shaker and returns its handle. Stopping the handle
    // (or destroying the shaker) leaves the last offset on the transform.
    static std::shared_ptr<engine::Routine> ShakePosition(
        engine::Transform* transform, engine::Vector3 magnetude, float duration, float motion,
        bool isSexy = false, bool isIgnoreTimeScale = false,
        EaseStyle easeStyle = EaseStyle::QuadEaseOut);

    // The shake: every step (the first included) removes the last offset, counts the age down by
    // the frame delta (unscaled with isIgnoreTimeScale), and adds a new offset per axis of
    // strength * (noise - 0.5) * 2 * magnetude, where strength = r * ease(r) for r = age /
    // duration. The noise sample points travel at `motion` units per second, slowed by the strength
    // too with isSexy. Ends once the age has run out or the transform is gone. Seeds and directions
    // come from engine::Random.
    static engine::Block Shaking(engine::Handle<engine::Transform> transform,
                                 engine::Vector3 magnetude, float duration, float motion,
                                 bool isSexy = false, bool isIgnoreTimeScale = false,
                                 EaseStyle easeStyle = EaseStyle::QuadEaseOut);

    // Forgets the shared shaker. Test fixtures call it.
    static void ResetForTests() { s_instance.Reset(); }

  private:
    static inline engine::Handle<PerlinShaker> s_instance;
};

}  // namespace QuillbeamGames
