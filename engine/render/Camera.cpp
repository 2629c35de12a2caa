/*
 * Keeps the list of enabled cameras and converts between world positions and target pixels. Both
 * directions rest on the same pixel rectangle, aspect and view matrix, each computed afresh from
 * the public fields and the transform, so a changed field takes effect on the next call.
 * WorldToScreenPoint3 projects through the matrices, while ScreenToWorldPoint3 undoes the
 * projection by hand from the half-height of the view and then inverts only the view matrix.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Screen.h"

namespace engine {

Camera* Camera::main() {
    auto* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    for (auto* camera : engine->FindObjectsOfType<Camera>()) {
        if (camera->isActiveAndEnabled() && camera->gameObject()->CompareTag("MainCamera"))
            return camera;
    }
    return nullptr;
}

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
// Does nothing when the camera is not listed, so OnEnable, OnDisable and the destructor can each
// call it freely.
void Forget(Camera* camera) {
    auto& all = Enabled();
    all.erase(std::remove(all.begin(), all.end(), camera), all.end());
}
}  // namespace

// The list holds raw pointers, so a camera destroyed without a prior OnDisable must still leave
// it.
Camera::~Camera() {
    Forget(this);
}

const std::vector<Camera*>& Camera::allCameras() {
    return Enabled();
}

void Camera::OnEnable() {
    // Removing first prevents a duplicate entry; a camera enabled again moves to the end of the
    // list.
    Forget(this);
    Enabled().push_back(this);
}

void Camera::OnDisable() {
    Forget(this);
}

int Camera::targetWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}
int Camera::targetHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(targetWidth());
    const float h = static_cast<float>(targetHeight());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}
int Camera::pixelWidth() const {
    // Rounds to the nearest pixel, halves upwards: half of a 1081-pixel target is 540.5 and gives
    // 541.
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}
float Camera::aspect() const {
    const Rect r = pixelRect();
    // An empty viewport gives 1 instead of dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Vector3 p = transform() ? transform()->position() : Vector3::Zero();
    const Quaternion q = transform() ? transform()->rotation() : Quaternion::Identity();
    // The object's scale is left out, so a scaled parent does not distort the view. The flip is
    // applied last: for an unrotated camera at z = -10, the world origin lies at +10 in camera
    // space and becomes -10.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * Matrix4x4::TRS(p, q, Vector3::One()).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic) {
        const float s = m_orthographicSize;
        return Matrix4x4::Ortho(-s * a, s * a, -s, s, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint3(const Vector3& world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
    // A point in the plane of a perspective camera has w = 0; dividing by 1 instead keeps the
    // result finite.
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    const Rect r = pixelRect();
    // Maps -1..1 onto the viewport: on a 1920-pixel wide one starting at 0, clip x = 0 lands on
    // 960. The returned z is negative for points behind the camera.
    return {r.x + (clip.x / w + 1.0f) * 0.5f * r.width, r.y + (clip.y / w + 1.0f) * 0.5f * r.height,
            -view.z};
}

Vector3 Camera::ScreenToWorldPoint3(const Vector3& screen) const {
    const Rect r = pixelRect();
    if (r.width <= 0 || r.height <= 0)
        return transform() ? transform()->position() : Vector3::Zero();
    // Pixels back to -1..1: x = 1440 of 1920 gives 0.5.
    const float nx = (screen.x - r.x) / r.width * 2.0f - 1.0f;
    const float ny = (screen.y - r.y) / r.height * 2.0f - 1.0f;
    const float a = aspect();
    float halfH = m_orthographicSize;
    if (!orthographic) {
        // Half the view's height grows with distance in perspective: 60 degrees at distance 10
        // gives tan(30°) * 10, about 5.77. Orthographic views keep the same half-height at every
        // distance.
        halfH = static_cast<float>(std::tan(static_cast<double>(fieldOfView) * 0.5 *
                                            3.14159265358979323846 / 180.0)) *
                screen.z;
    }
    const Vector3 view{nx * halfH * a, ny * halfH, -screen.z};
    return worldToCameraMatrix().Inverse().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector2& screen) const {
    // Perspective needs a distance above zero, since at 0 the half-height is 0 and every pixel
    // would map to the camera's own position.
    return ScreenToWorldPoint3({screen.x, screen.y, orthographic ? 0.0f : nearClipPlane});
}

Vector2 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 s = WorldToScreenPoint3(world);
    return {s.x, s.y};
}

}  // namespace engine
