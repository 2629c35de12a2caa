/*
 * Makes the reflection texture once in Awake, links it to the reflection camera and the floor
 * material, and then re-aims that camera on every Update. The texture size is fixed at wake-up, so
 * a later change of screen size or outputHeight does not alter it.
 */
#include "game/render/PlanarReflectionSimple.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Screen.h"

namespace Custom::Rendering {

// A 1080 x 1920 screen with an output height of 256 gives 0.5625 x 256 = 144. A screen height of
// zero or less returns 1 before the division.
int PlanarReflectionSimple::TextureWidth(int screenWidth, int screenHeight, int outputHeight) {
    if (screenHeight <= 0) return 1;
    const double width = std::floor(static_cast<double>(screenWidth) /
                                    static_cast<double>(screenHeight) * outputHeight);
    return std::max(1, static_cast<int>(width));
}

void PlanarReflectionSimple::Awake() {
    if (outputHeight < 1) {
        engine::Log::Error("PlanarReflectionSimple: an output height of " +
                           std::to_string(outputHeight) + " makes no reflection texture");
        // Leaving here keeps m_texture null and the camera and material untouched, while Update
        // still moves the camera.
        return;
    }
    const int width = TextureWidth(engine::Screen::width(), engine::Screen::height(), outputHeight);
    try {
        m_texture = std::make_shared<engine::RenderTexture>(width, outputHeight, 0);
    } catch (const std::invalid_argument& error) {
        engine::Log::Error(std::string("PlanarReflectionSimple: no reflection texture: ") +
                           error.what());
        return;
    }
    if (auto* camera = reflectionCamera.Get()) camera->targetTexture = m_texture;
    if (targetMat) targetMat->SetTexture("_ReflectionTex", m_texture);
}

void PlanarReflectionSimple::Update() {
    engine::Camera* view = nullptr;
    if (auto* run = enterGameCam.Get(); run && run->gameObject()->activeInHierarchy()) {
        view = run;
    } else {
        view = mainCam.Get();
    }
    auto* reflection = reflectionCamera.Get();
    if (!view || !reflection) return;
    auto* from = view->transform();
    auto* to = reflection->transform();
    // Inverting the rotation flips its angles: a view pitched 30 degrees without yaw or roll gives
    // e.x = -30, the mirrored pitch. A view that is only turned by 90 gives e.y = -90, and the
    // negation below restores the yaw to 90. The added 180 of roll turns the picture upside down.
    const engine::Vector3 e =
        engine::Transform::ToEulerDegrees(engine::Quaternion::Inverse(from->rotation()));
    const engine::Vector3 p = from->position();
    to->SetPosition({p.x, to->position().y, p.z});
    to->SetRotation(engine::Quaternion::Euler(e.x + rotOffsetX, -e.y, e.z + 180.0f));
}

}  // namespace Custom::Rendering
