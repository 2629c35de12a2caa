/*
 * Moves and tilts the camera rig after a target and drives the field of view from the beat phase.
 * SetFollowTarget must come first: it picks the target and loads the strengths of the stored
 * camera type from a table. Update then checks that a run is active and hands the frame time to
 * Follow, which does the work and can also be called directly. The beat phase comes from the
 * static that BPMController publishes.
 */
#include "game/camera/CameraController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/PreferenceStore.h"
#include "game/audio/BPMController.h"
#include "gamesystem/ApplicationController.h"
#include "gamesystem/GamePlayController.h"
#include "utility/components/globaltimer/GlobalTimer.h"

namespace Game {

namespace {

struct TypeValues {
    const char* name;
    CameraController::CameraType type;
    float followScale;
    engine::Vector2 cameraRotate;
};

constexpr TypeValues kTypes[] = {
    {"SmallMotion", CameraController::CameraType::SmallMotion, 0.1f, {-0.5f, 0.5f}},
    {"Fixed", CameraController::CameraType::Fixed, 0.0f, {0.0f, 0.0f}},
    {"HugeMotion", CameraController::CameraType::HugeMotion, 0.3f, {-2.0f, 2.0f}},
    {"SmallRotation", CameraController::CameraType::SmallRotation, 0.0f, {-1.0f, 1.0f}},
    {"HugeRotation", CameraController::CameraType::HugeRotation, 0.0f, {-2.0f, 2.0f}},
};

// Spherical interpolation along the shorter arc; close rotations are blended linearly.
engine::Quaternion Slerp(engine::Quaternion a, engine::Quaternion b, float t) {
    float dot = engine::Quaternion::Dot(a, b);
    // A quaternion and its negative are the same rotation; flipping one makes the blend take the
    // shorter way round.
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa = 1.0f - t, wb = t;
    // As the angle nears 0 so does its sine, and the division would lose precision, so nearly
    // equal rotations keep the linear weights.
    if (dot < 0.9995f) {
        const float theta = std::acos(std::min(dot, 1.0f));
        const float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return engine::Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                              a.w * wa + b.w * wb)
        .Normalized();
}

}  // namespace

CameraController::CameraType CameraController::ParseCameraType(std::string_view text) {
    for (const auto& t : kTypes) {
        if (text == t.name) return t.type;
    }
    return CameraType::Fixed;
}

CameraController::CameraType CameraController::GetCameraType() {
    auto store = engine::PreferenceStore::Default();
    if (!store) return CameraType::Fixed;
    return ParseCameraType(store->GetString(PP_CameraType, "Fixed"));
}

void CameraController::SetFollowTarget(engine::Transform* target) {
    // The table values are copied only here, so a scale given to SetFollowScale lasts until the
    // next call.
    targetTransform.Reset(target);
    m_cameraType = GetCameraType();
    for (const auto& t : kTypes) {
        if (t.type != m_cameraType) continue;
        followScale = t.followScale;
        cameraRotate = t.cameraRotate;
    }
}

void CameraController::ResetStatics() {
    s_mainCam.Reset();
    ResetInstance();
}

void CameraController::Awake() {
    mainCam(defaultCam.Get());
    Instance();  // registers this rig as the scene's instance
}

bool CameraController::IsPlaying() {
    // A missing application or run controller counts as not playing.
    auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
    auto* run = app ? app->GetGamePlayController() : nullptr;
    return run && run->IsGaming() && !run->IsPause();
}

void CameraController::Update() {
    if (!IsPlaying()) return;
    Follow(QuillbeamGames::GlobalTimer::deltaTime());
}

void CameraController::Follow(float dt) {
    engine::Transform* target = targetTransform.Get();
    if (!target) return;
    // With lerp 0.95, a 60th of a second gives k = 0.05 and a 30th gives 1 - 0.95^2 = 0.0975, the
    // same as two shorter steps.
    const float b = std::pow(lerp, 60.0f * dt);
    const float k = std::clamp(1.0f - b, 0.0f, 1.0f);
    engine::Transform* rig = transform();
    const engine::Vector3 p = target->position();
    engine::Vector3 r = rig->position();
    // A followScale of 0 draws the rig towards the origin; it does not leave it in place.
    r = r + (p * followScale - r) * k;
    rig->SetPosition(r);
    // Uses the position just set. With cameraRotate (-1, 1) and a target 3 further along x and 2
    // higher than the rig, the goal is pitch -2 and yaw 3 degrees.
    const engine::Quaternion towards =
        engine::Quaternion::Euler(cameraRotate.x * (p.y - r.y), (p.x - r.x) * cameraRotate.y, 0.0f);
    rig->SetRotation(Slerp(rig->rotation(), towards, k));
    if (engine::Camera* camera = mainCam()) {
        // With the default curve and fov, phase 0.5 gives 55 - 5 * 0.5 = 52.5 degrees. A curve
        // without keys is read at time 0.
        const auto& keys = fovCurve.keys();
        const float end = keys.empty() ? 0.0f : keys.back().time;
        camera->fieldOfView =
            fov.x + (fov.y - fov.x) * fovCurve.Evaluate(BPMController::BPMProgress() * end);
    }
}

}  // namespace Game
