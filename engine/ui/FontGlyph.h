#pragma once
#include <memory>

#include "engine/Texture2D.h"
#include "engine/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

// One rasterised glyph of a font at one pixel size. Distances are in pixels, y up, from the pen
// position on the baseline. A glyph without ink (a space) has no page.
struct FontGlyph {
    std::shared_ptr<Texture2D> page;  // the atlas page holding its picture
    Rect pixels;                      // its picture on the page (lower-left corner and size)
    Vector2 bearing;                  // from the pen to the picture's top-left corner
    float advance = 0.0f;             // pen movement to the next glyph
};

}  // namespace engine
