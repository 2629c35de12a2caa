#include "game/scenekit/PlatformSwitch.h"

#include "engine/Platform.h"
#include "engine/Transform.h"
#include "utility/components/globaltimer/GlobalTimer.h"

namespace Game {

bool PlatformSwitchController::isMobileEditorTest = true;

bool PlatformSwitchController::isMobile() {
    auto platform = engine::Platform::Current();
    return platform == engine::RuntimePlatform::Android ||
           platform == engine::RuntimePlatform::IPhonePlayer;
}

void PlatformSwitchObj::Awake() {
    const bool mobile = PlatformSwitchController::isMobile();
    for (auto& pair : platformObjs) {
        if (auto* m = pair.mobile.Get()) m->SetActive(mobile);
        if (auto* p = pair.pc.Get()) p->SetActive(!mobile);
    }
}

void RotateOverTime::Update() { Tick(QuillbeamGames::GlobalTimer::deltaTime()); }

void RotateOverTime::Tick(float dt) {
    engine::Vector3 turn = localRotateSpeedAxis * dt;
    transform()->SetLocalRotation(transform()->localRotation() * engine::Quaternion::Euler(turn));
}

}  // namespace Game
