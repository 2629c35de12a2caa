#include "game/scenekit/RotationSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraController.h"

namespace Game {

namespace {

// Share of a gap closed in dt seconds when `friction` of it closes per 60th of a second.
float Approach(float friction, float dt) {
    return std::clamp(1.0f - std::pow(1.0f - friction, 60.0f * dt), 0.0f, 1.0f);
}

// Spherical interpolation from a to b by t (0..1), along the shorter arc.
engine::Quaternion Slerp(engine::Quaternion a, const engine::Quaternion& b, float t) {
    float d = engine::Quaternion::Dot(a, b);
    if (d < 0.0f) {
        a = {-a.x, -a.y, -a.z, -a.w};
        d = -d;
    }
    float wa = 1.0f - t;
    float wb = t;
    if (d < 0.9995f) {
        float theta = std::acos(d);
        float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    engine::Quaternion q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                         a.w * wa + b.w * wb};
    return q.Normalized();
}

bool InBand(float y, const engine::Vector2& band) {
    return y > band.x && y < band.y;
}

}  // namespace

SliderPointer ReadSliderPointer(engine::Camera* cam) {
    SliderPointer p;
    engine::Vector2 mouse = engine::Input::mousePosition();
    if (cam) {
        auto rect = cam->pixelRect();
        if (rect.width > 0 && rect.height > 0) {
            p.viewport = {(mouse.x - rect.x) / rect.width, (mouse.y - rect.y) / rect.height};
        }
    }
    p.down = engine::Input::GetMouseButtonDown(0);
    p.held = engine::Input::GetMouseButton(0);
    p.up = engine::Input::GetMouseButtonUp(0);
    return p;
}

void RotationSlider::Update() {
    Tick(engine::Time::deltaTime(), ReadSliderPointer(engine::Camera::main()));
}

void RotationSlider::Tick(float dt, const SliderPointer& pointer) {
    // The spin speed comes from dividing the drag by the frame's time: with no time there is no
    // speed to measure, and the unchanged lastMousePosX carries the drag to the next frame.
    if (dt <= 0.0f) return;
    float x = pointer.viewport.x * screenRatio;
    if (pointer.down) lastMousePosX = x;
    float aimed = autoRotateSpeed;
    if (pointer.held && InBand(pointer.viewport.y, inputRangeY)) {
        v -= slideStrengh * (x - lastMousePosX) / dt;
        lastMousePosX = x;
        aimed = 0.0f;
    }
    if (pointer.up) lastMousePosX = 0.0f;
    v += (aimed - v) * Approach(slideFriction, dt);
    engine::Transform* t = transform();
    if (!t) return;
    float y = t->localEulerAngles().y;
    t->SetLocalEulerAngles({0.0f, y + v * dt, 0.0f});
}

std::function<std::string()> RotationSlider3D::currentFullPage;

bool RotationSlider3D::WhitelistAdmits(const std::vector<std::string>& list,
                                       const std::string& page) {
    if (list.empty()) return false;
    return std::all_of(list.begin(), list.end(), [&](const std::string& e) { return e == page; });
}

void RotationSlider3D::Update() {
    Tick(engine::Time::deltaTime(), ReadSliderPointer(CameraController::mainCam()));
}

bool RotationSlider3D::Tick(float dt, const SliderPointer& pointer) {
    if (useWhitelisting) {
        std::string page = currentFullPage ? currentFullPage() : std::string();
        if (!WhitelistAdmits(viewPageWhitelisting, page)) return false;
    }
    // The drag is read in the game camera's viewport: without that camera there is nothing to
    // read it in, and the model stays as it is.
    if (!CameraController::mainCam()) return false;
    // As the y-only slider: the drag is divided by the frame's time, so a frame without time
    // keeps the spin and leaves the drag to the next frame.
    if (dt <= 0.0f) return true;
    engine::Transform* t = transform();
    if (!t) return true;
    engine::Vector2 p{pointer.viewport.x * screenRatio, pointer.viewport.y};
    if (pointer.down) lastMousePos = p;
    if (pointer.held && InBand(pointer.viewport.y, inputRangeY)) {
        engine::Vector2 delta = p - lastMousePos;
        if (invertX) delta.x = -delta.x;
        if (invertY) delta.y = -delta.y;
        lastMousePos = p;
        resetSmoothFriction = 0.0f;
        engine::Vector2 turned{-delta.y, delta.x};  // 90 degrees counter-clockwise
        v += turned * (slideStrengh / dt);
    } else {
        resetSmoothFriction = std::clamp(
            resetSmoothFriction + dt * resetSmoothFrictionMax / resetSmoothFadeInDuration, 0.0f,
            resetSmoothFrictionMax);
        t->SetLocalRotation(Slerp(t->localRotation(), engine::Quaternion::Identity(),
                                  Approach(resetSmoothFriction, dt)));
    }
    if (pointer.up) lastMousePos = {0.0f, 0.0f};
    v = v + (engine::Vector2{0.0f, 0.0f} - v) * Approach(slideFriction, dt);
    float angle = v.Magnitude();
    if (angle > 0.0f) {
        t->SetRotation(engine::Quaternion::AngleAxis(angle, {v.x, v.y, 0.0f}) * t->rotation());
    }
    return true;
}

}  // namespace Game
