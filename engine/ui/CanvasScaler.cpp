/*
 * Works out one uniform scale from the screen size and the settings, and writes it to the object's
 * Transform on enabling and again in Update. The scale is not stored here, so changed settings
 * show at the next call.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Screen.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(float width, float height) const {
    if (m_UiScaleMode == ScaleMode::ConstantPixelSize)
        return m_ScaleFactor > 0 && std::isfinite(m_ScaleFactor) ? m_ScaleFactor : 1.0f;
    const Vector2 ref = m_ReferenceResolution;
    // Written as negations so that NaN sizes also end here; past this point both ratios are above
    // 0, as the logarithms need.
    if (!(width > 0) || !(height > 0) || !(ref.x > 0) || !(ref.y > 0)) return 1.0f;
    const float sx = width / ref.x, sy = height / ref.y;
    float scale = 1.0f;
    // For a 1600 x 600 screen and an 800 x 600 reference the ratios are 2 and 1: Expand gives 1,
    // Shrink 2, and a match of 0.5 about 1.41.
    switch (m_ScreenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // In log space, so that matching halfway between a screen twice as wide and one
            // twice as high gives 1, not 1.25.
            const float match = std::clamp(m_MatchWidthOrHeight, 0.0f, 1.0f);
            const float log = std::log2(sx) + (std::log2(sy) - std::log2(sx)) * match;
            scale = std::exp2(log);
            break;
        }
        case ScreenMatchMode::Expand:
            scale = std::min(sx, sy);
            break;
        case ScreenMatchMode::Shrink:
            scale = std::max(sx, sy);
            break;
    }
    // Catches ratios that overflowed to infinity or sank to 0.
    return scale > 0 && std::isfinite(scale) ? scale : 1.0f;
}

float CanvasScaler::scaleFactor() const {
    return ScaleFactorFor(static_cast<float>(Screen::width()),
                          static_cast<float>(Screen::height()));
}

void CanvasScaler::OnEnable() {
    ApplyToTransform();
}

void CanvasScaler::Update() {
    ApplyToTransform();
}

void CanvasScaler::ApplyToTransform() {
    if (auto* t = transform()) {
        const float s = scaleFactor();
        if (t->localScale() != Vector3(s, s, s)) t->SetLocalScale(Vector3(s, s, s));
    }
}

}  // namespace engine
