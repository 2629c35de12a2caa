#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace game_test {

// The bounds, in screen pixels, of what is drawn inside `area` (screen pixels) in a colour other
// than `ground`: a caption's or number's ink over its box. Empty when nothing differs by more
// than `tolerance` in a channel.
inline engine::Rect InkIn(const engine::Rect& area, const engine::Color& ground,
                          float tolerance = 0.25f) {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (int y = static_cast<int>(std::ceil(area.y)); y < static_cast<int>(area.yMax()); ++y) {
        for (int x = static_cast<int>(std::ceil(area.x)); x < static_cast<int>(area.xMax()); ++x) {
            const engine::Color c = engine::ScreenPixels::GetPixel(x, y);
            if (std::abs(c.r - ground.r) > tolerance || std::abs(c.g - ground.g) > tolerance ||
                std::abs(c.b - ground.b) > tolerance) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) return {};
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}

inline engine::Rect ScreenRect(const engine::GameObject& o) {
    return engine::UILayout::ScreenRectOf(*engine::RectTransform::Of(&o));
}

// The drawn screen's pixel at a point of screen pixels.
inline engine::Color PixelAt(float x, float y) {
    return engine::ScreenPixels::GetPixel(static_cast<int>(x), static_cast<int>(y));
}

// The colour an object's graphic is given in the content.
inline engine::Color ColourOf(const engine::GameObject& o) {
    return o.GetComponent<engine::Graphic>()->color();
}

// Each colour channel within 0.02 of the wanted one.
inline void ExpectNearColour(const engine::Color& got, const engine::Color& want) {
    EXPECT_NEAR(got.r, want.r, 0.02f);
    EXPECT_NEAR(got.g, want.g, 0.02f);
    EXPECT_NEAR(got.b, want.b, 0.02f);
}

}  // namespace game_test
