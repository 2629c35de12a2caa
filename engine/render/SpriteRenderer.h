#pragma once
#include <memory>

#include "engine/Sprite.h"
#include "engine/Vector.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMaskInteraction.h"

namespace engine {

// Draws its sprite as a flat rectangle in its object's x-y plane, of the sprite's size in world
// units (pixels / pixelsPerUnit) with the sprite's pivot at the object's position, tinted by
// `color` (multiplied with the texels), with the engine's sprite shader. Sprites are
// alpha-blended in the transparent queues: a material only picks a later queue than the default
// 3000. Within a queue they sort by sortingOrder, then back to front. Without a sprite nothing
// is drawn.
class SpriteRenderer : public Renderer {
  public:
    std::shared_ptr<Sprite> sprite;
    Color color{1, 1, 1, 1};
    // Mirrors the picture across the pivot, horizontally or vertically.
    bool flipX = false;
    bool flipY = false;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    // The sprite's size in world units before the object's scale; zero without a sprite.
    Vector2 size() const;
};

}  // namespace engine
