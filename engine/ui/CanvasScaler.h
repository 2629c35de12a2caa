#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Vector.h"

namespace engine {

// Sizes the root canvas on its object for the screen. The canvas lays its pages out in canvas
// units; one unit covers scaleFactor screen pixels, so a root canvas is Screen::width() /
// scaleFactor by Screen::height() / scaleFactor units (UILayout::RootPlacement). With
// ScaleWithScreenSize the pages made for the reference resolution keep their proportions on
// every screen:
//   MatchWidthOrHeight: scale = 2^lerp(log2(width / refWidth), log2(height / refHeight), match),
//                       match 0 following the width, 1 the height;
//   Expand:             scale = min(width / refWidth, height / refHeight), so the whole
//                       reference area fits on the screen (the canvas is at least as large);
//   Shrink:             scale = max(width / refWidth, height / refHeight), so the canvas is at
//                       most the reference area.
// ConstantPixelSize uses m_ScaleFactor whatever the screen. The scale is worked out from the
// screen each time it is asked for, so a change of resolution takes effect at once; each frame the
// canvas's Transform takes it as its local scale, as code reading the canvas's scale expects.
// Main thread only.
class CanvasScaler : public Behaviour {
  public:
    enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode : int32_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    CanvasScaler() = default;

    // The scale for a screen of `width` x `height` pixels; 1 for a screen or reference without
    // an area, and never 0 or below (a constant factor of 0 or less counts as 1).
    float ScaleFactorFor(float width, float height) const;
    // The scale for the current screen.
    float scaleFactor() const;

    void OnEnable() override;
    void Update() override;

    ScaleMode m_UiScaleMode = ScaleMode::ConstantPixelSize;
    Vector2 m_ReferenceResolution{800, 600};
    ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_MatchWidthOrHeight = 0.0f;  // 0..1, clamped
    float m_ScaleFactor = 1.0f;         // ConstantPixelSize

  private:
    void ApplyToTransform();
};

}  // namespace engine
