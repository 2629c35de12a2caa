/*
 * Switches objects by platform and rotates others by time or by their own movement.
 * PlatformSwitchObj asks for the platform once, at wake; the rotating classes read their clocks in
 * Update and do the work in Tick.
 */
#include "game/scenekit/PlatformSwitch.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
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

void RotateOverTime::Update() {
    Tick(QuillbeamGames::GlobalTimer::deltaTime());
}

void RotateOverTime::Tick(float dt) {
    engine::Vector3 turn = localRotateSpeedAxis * dt;
    // The turn stands on the right of the product, which makes it act about the object's own axes;
    // the other order would use the parent's.
    transform()->SetLocalRotation(transform()->localRotation() * engine::Quaternion::Euler(turn));
}

void RotateByMovement::OnEnable() {
    // Taken at each enable, so a move made while disabled does not count as one large step.
    lastPos = transform()->position();
}

void RotateByMovement::Update() {
    Tick(QuillbeamGames::GlobalTimer::deltaTime(), engine::Time::deltaTime());
}

void RotateByMovement::Tick(float timerDt, float engineDt) {
    engine::Vector3 pos = transform()->position();
    float dx = pos.x - lastPos.x;
    float dy = pos.y - lastPos.y;
    lastPos = pos;
    r += {dx * rotateScale.x, dy * rotateScale.y, (dx - dy) * rotateScale.z};
    // At damping 0.8 a frame of 1/60 s keeps 0.8 of the angles and one of 1/30 s keeps 0.64, so
    // the fade does not depend on the frame rate.
    r *= std::pow(damping, 60.0f * timerDt);
    float t = std::clamp(1.0f - std::pow(lerpParam, 60.0f * engineDt), 0.0f, 1.0f);
    // x and y are swapped on purpose of the axes: sideways movement turns about y, vertical
    // movement about x.
    engine::Quaternion aim = engine::Quaternion::Euler(r.y, r.x, r.z);
    engine::Quaternion from = transform()->localRotation();
    // Normalised interpolation along the shorter arc: the steps are small, frame by frame.
    if (engine::Quaternion::Dot(from, aim) < 0.0f) aim = {-aim.x, -aim.y, -aim.z, -aim.w};
    engine::Quaternion q{from.x + (aim.x - from.x) * t, from.y + (aim.y - from.y) * t,
                         from.z + (aim.z - from.z) * t, from.w + (aim.w - from.w) * t};
    transform()->SetLocalRotation(q.Normalized());
}

}  // namespace Game
