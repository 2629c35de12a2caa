/*
 * Derives a sprite's world size: 200 pixels at 100 per unit make 2.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

Vector2 SpriteRenderer::size() const {
    if (!sprite) return {0, 0};
    const float ppu = sprite->pixelsPerUnit();
    return {sprite->rect().width / ppu, sprite->rect().height / ppu};
}

}  // namespace engine
