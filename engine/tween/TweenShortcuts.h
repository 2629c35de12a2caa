#pragma once
#include <string>

#include "engine/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

// Tweens of the engine's common values, made on the current engine's tween manager. Each reads
// its start when it starts (after its delay), and names its object as its target, so that
// TweenManager::Kill/Complete(object) reach it and the object's destruction stops it.
namespace engine {

class Camera;
class Graphic;
class Material;
class RectTransform;
class Transform;

Tween MoveTo(Transform& transform, const Vector3& end, float duration);
Tween LocalMoveTo(Transform& transform, const Vector3& end, float duration);
Tween ScaleTo(Transform& transform, const Vector3& end, float duration);
Tween ScaleTo(Transform& transform, float end, float duration);
// Euler angles in degrees. Shortest turns the short way to the end orientation; WholeTurns
// moves the angles themselves (use From(Vector3) to give a start with whole turns in it).
Tween RotateTo(Transform& transform, const Vector3& endEuler, float duration,
               RotateMode mode = RotateMode::Shortest);
Tween LocalRotateTo(Transform& transform, const Vector3& endEuler, float duration,
                    RotateMode mode = RotateMode::Shortest);
Tween ColorTo(Graphic& graphic, const Color& end, float duration);
// The alpha only; red, green and blue stay as they are on every step.
Tween FadeTo(Graphic& graphic, float endAlpha, float duration);
Tween FloatTo(Material& material, const std::string& property, float end, float duration);
Tween ColorTo(Material& material, const std::string& property, const Color& end, float duration);
Tween FieldOfViewTo(Camera& camera, float end, float duration);
// Punches (see PunchTrack): the local scale or local position swings by `punch` and comes back
// to where it stood over `duration` seconds; `vibrato` half swings, `elasticity` 0 to 1.
Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
Tween PunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
// The same on a UI rectangle's anchored position (what places it on the screen).
Tween PunchAnchorPos(RectTransform& rect, const Vector3& punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);
// A shader global; no target.
Tween GlobalFloatTo(const std::string& property, float end, float duration);

}  // namespace engine
