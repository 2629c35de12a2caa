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

}  // namespace Game
