#pragma once
#include <memory>

#include "engine/Sprite.h"
#include "engine/render/Renderer.h"

namespace engine {

// A mask shaped like its sprite (placed like a sprite renderer's picture, flat in its object's
// x-y plane, pivot at the object's position): the texels whose alpha is above alphaCutoff make
// the mask's area. It draws no colour; sprite renderers whose maskInteraction asks for it are
// drawn only inside (or only outside) the area of every mask their camera sees. An alpha
// cut-off of 0 keeps every texel that is not fully transparent; 1 keeps none. Masks act only on
// targets with a depth buffer (the screen has one).
//
// With a custom range a mask acts only on the sprite renderers whose sortingOrder lies above
// backSortingOrder and at most frontSortingOrder, so that masks of stacked layers each cut their
// own layer; without one it acts on every sprite that asks for masks.
class SpriteMask : public Renderer {
  public:
    std::shared_ptr<Sprite> sprite;
    float alphaCutoff = 0.2f;  // 0 to 1
    bool isCustomRangeActive = false;
    int frontSortingOrder = 0;
    int backSortingOrder = 0;

    // Whether this mask's area counts for a sprite drawn at `sortingOrder`.
    bool Affects(int sortingOrder) const {
        return !isCustomRangeActive ||
               (sortingOrder > backSortingOrder && sortingOrder <= frontSortingOrder);
    }
};

}  // namespace engine
