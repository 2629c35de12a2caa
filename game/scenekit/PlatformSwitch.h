#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Vector.h"

namespace Game {

// Objects that exist in a mobile and a desktop version.
class PlatformSwitchController : public engine::Behaviour {
  public:
    struct PlatformObj {
        engine::Handle<engine::GameObject> mobile;
        engine::Handle<engine::GameObject> pc;
    };

    // Kept for the editor's mobile preview; nothing reads it.
    static bool isMobileEditorTest;
    // The running platform is Android or iOS.
    static bool isMobile();

    bool UsesFrameLoop() const override { return false; }
    void Init() {}
};

// Switches each pair when it wakes: the mobile object on exactly on mobile, the pc one elsewhere.
class PlatformSwitchObj : public engine::Behaviour {
  public:
    std::vector<PlatformSwitchController::PlatformObj> platformObjs;

    bool UsesFrameLoop() const override { return false; }
    void Awake() override;
};

// Turns its object about its own axes by localRotateSpeedAxis degrees per second (timer-service
// delta).
class RotateOverTime : public engine::Behaviour {
  public:
    engine::Vector3 localRotateSpeedAxis;

    void Update() override;
    void Tick(float dt);
};

// Tilts its object by its own movement: the angles build up from the moves (x and y, and their
// difference for z), fade by damping and are eased into the rotation.
class RotateByMovement : public engine::Behaviour {
  public:
    engine::Vector3 rotateScale;
    float damping = 0.8f;    // 0.01..1: share of the angles kept per 60th of a second
    float lerpParam = 0.5f;  // 0.01..1: share of the gap to the aimed rotation kept per 60th s
    engine::Vector3 lastPos;
    engine::Vector3 r;  // accumulated angles, degrees

    void OnEnable() override;
    void Update() override;
    // One frame: timerDt damps the angles, engineDt eases the rotation.
    void Tick(float timerDt, float engineDt);
};

}  // namespace Game
