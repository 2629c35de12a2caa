/*
 * Makes sprites through a checked factory: every argument is tested before the object exists, so a
 * sprite returned by Create has a texture and a usable rectangle and scale.
 */
#include "engine/Sprite.h"

#include <cmath>

#include "engine/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit) {
    if (!texture) {
        Log::Error("Sprite.Create: no texture");
        return nullptr;
    }
    // Edges may touch the border: on a 64-pixel texture, x 32 with width 32 passes. A NaN fails
    // its comparison and is rejected.
    const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                        rect.xMax() <= static_cast<float>(texture->width()) &&
                        rect.yMax() <= static_cast<float>(texture->height());
    if (!inside) {
        Log::Error("Sprite.Create: the rectangle is empty or outside the texture");
        return nullptr;
    }
    // The negated test also catches NaN; isfinite rules out infinity.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
        Log::Error("Sprite.Create: pixelsPerUnit must be positive");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->m_texture = std::move(texture);
    sprite->m_rect = rect;
    sprite->m_pivot = pivot;
    sprite->m_pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

}  // namespace engine
