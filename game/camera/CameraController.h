#pragma once
#include <string_view>

#include "engine/AnimationCurve.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "engine/render/Camera.h"
#include "utility/singletons/SceneSingleton.h"

namespace Game {

// The camera rig of a run (one per scene, on the rig object; the game camera is a child of it).
// While a run plays and is not paused it moves the rig towards a share of the rider's position,
// tilts it towards the rider and pulses the game camera's field of view with the beat. Outside
// the play phase, and while paused, it moves nothing. The rig keeps its last position and
// rotation between runs. Smoothing is frame-rate independent: a value moves by
// 1 - lerp^(60 dt) of its way each frame. Main thread only.
class CameraController : public QuillbeamGames::SceneSingleton<CameraController> {
  public:
    // Stored under PP_CameraType by member name.
    enum class CameraType {
        SmallMotion = 0,
        Fixed = 1,
        HugeMotion = 2,
        SmallRotation = 3,
        HugeRotation = 4
    };
    // The platform store's key of the remote-configured camera type (written by the remote
    // configuration, read here directly so it never enters a cloud snapshot).
    static constexpr const char* PP_CameraType = "Camera_Type";

    // The game camera; it becomes mainCam when this component wakes.
    engine::Handle<engine::Camera> defaultCam;
    // The camera of the run entry (kept for the scene's other users; not read here).
    engine::Handle<engine::Camera> enterGameCamera;
    // What the rig follows (the rider), or none.
    engine::Handle<engine::Transform> targetTransform;
    // Share of the way that remains after a 60th of a second.
    float lerp = 0.95f;
    // Share of the target's position that the rig moves to (set per type by SetFollowTarget).
    float followScale = 0.5f;
    // Degrees of tilt per unit of offset between rider and rig: x for the pitch, y for the yaw
    // (set per type by SetFollowTarget).
    engine::Vector2 cameraRotate{0.0f, 0.0f};
    // Field of view in degrees at the curve's value 0 and 1.
    engine::Vector2 fov{55.0f, 50.0f};
    // The field of view's shape over one beat, read at the beat phase times the time of its
    // last key: from 0 to 1 over one unit the view narrows from fov.x to fov.y every beat.
    engine::AnimationCurve fovCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    // The camera in use (not owned), or nullptr.
    static engine::Camera* mainCam() { return s_mainCam.Get(); }
    static void mainCam(engine::Camera* camera) { s_mainCam.Reset(camera); }

    // The camera type stored under "Camera_Type" (default "Fixed"); a text that names no type
    // (the remote default "Default" among them) gives Fixed.
    static CameraType GetCameraType();
    // The type a stored text names: a member name, else Fixed.
    static CameraType ParseCameraType(std::string_view text);

    // Follows `target` with the values of the stored camera type (read now, so a changed remote
    // choice applies from the next run). Called when the rider's input starts.
    void SetFollowTarget(engine::Transform* target);
    void SetFollowScale(float scale) { followScale = scale; }
    // A lost run leaves the rig where it is.
    void Failing() {}
    // The type SetFollowTarget last applied (Fixed before the first).
    CameraType cameraType() const { return m_cameraType; }

    // One frame of following for a frame delta of `dt` seconds: no play-phase check here.
    void Follow(float dt);

    // Forgets mainCam and the instance. Test fixtures call it.
    static void ResetStatics();

  protected:
    void Awake() override;
    // Before the frame's routines: the rider's input routine and the continue prompt's view
    // tween run after it, so the rig follows the rider's position of the frame before and the
    // tween's field of view is the one drawn.
    void Update() override;

  private:
    static bool IsPlaying();

    static inline engine::Handle<engine::Camera> s_mainCam;
    CameraType m_cameraType = CameraType::Fixed;
};

}  // namespace Game
