#pragma once
#include <memory>

#include "engine/Texture2D.h"
#include "engine/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

// Immediate drawing state and commands on the active render target (the screen when none).
class GL {
  public:
    // The projection of later draws: x runs from `left` to `right` across the target and y from
    // `bottom` at its lower edge to `top` at its upper edge (top below bottom flips y, so that y
    // grows downwards). Until one is loaded, draws use the target's pixels with y downwards.
    static void LoadPixelMatrix(float left, float right, float bottom, float top);
    // Fills the target's colour with `backgroundColor` when clearColor; the model keeps no depth.
    static void Clear(bool clearDepth, bool clearColor, const Color& backgroundColor,
                      float depth = 1.0f);
    // Forgets the loaded projection. Test fixtures call it.
    static void ResetForTests();
};

class Material;
class RenderTexture;

class Graphics {
  public:
    // Draws `source` over the whole of `destination` through `material` (its "_MainTex" is the
    // source), or copies it without one, on the GPU. A null destination is the screen's picture,
    // which ScreenPixels then reads. False (nothing drawn) without OpenGL or a source.
    static bool Blit(const std::shared_ptr<RenderTexture>& source,
                     const std::shared_ptr<RenderTexture>& destination,
                     const Material* material = nullptr);
    // Draws the uploaded pixels of `texture` into `screenRect` (in the loaded projection; its
    // x, y is the corner nearest the projection's left/top when y runs downwards, its left/bottom
    // otherwise) on the active target. Each target pixel whose centre lies in the rectangle takes
    // the texture sampled at that centre with the texture's filter mode; the image is upright.
    static void DrawTexture(const Rect& screenRect, const Texture2D& texture);
};

}  // namespace engine
