#include "engine/render/Camera.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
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

float Camera::WorldUnitsPerPixel() const {
    int h = Screen::height();
    return h > 0 ? 2.0f * m_orthographicSize / static_cast<float>(h) : 0.0f;
}

Vector3 Camera::ScreenToWorldPoint(const Vector2& screen) const {
    Vector3 origin = transform() ? transform()->position() : Vector3::Zero();
    Vector2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
    Vector2 d = (screen - centre) * WorldUnitsPerPixel();
    return {origin.x + d.x, origin.y + d.y, origin.z};
}

Vector2 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 origin = transform() ? transform()->position() : Vector3::Zero();
    float upp = WorldUnitsPerPixel();
    if (upp == 0.0f) return Vector2::Zero();
    Vector2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
    return centre + Vector2{world.x - origin.x, world.y - origin.y} / upp;
}

}  // namespace engine
