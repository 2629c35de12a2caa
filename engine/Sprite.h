#pragma once
#include <memory>

#include "engine/EngineObject.h"
#include "engine/Texture2D.h"
#include "engine/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

// A sprite: a rectangle of a texture (in the texture's pixels, lower-left corner and size) with a
// pivot (normalised within the rectangle, (0.5, 0.5) is its centre) and a scale of pixels per
// world unit. It shares its texture.
class Sprite : public EngineObject {
  public:
    Sprite() = default;

    // A sprite over `texture`. Returns nullptr (and logs an error) when there is no texture, the
    // rectangle is empty or it reaches outside the texture, or pixelsPerUnit is not positive.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const Vector2& pivot, float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture2D>& texture() const { return m_texture; }
    const Rect& rect() const { return m_rect; }
    // The pivot in pixels from the rectangle's lower-left corner.
    Vector2 pivot() const { return {m_pivot.x * m_rect.width, m_pivot.y * m_rect.height}; }
    const Vector2& normalizedPivot() const { return m_pivot; }
    float pixelsPerUnit() const { return m_pixelsPerUnit; }

  private:
    std::shared_ptr<Texture2D> m_texture;
    Rect m_rect;
    Vector2 m_pivot{0.5f, 0.5f};
    float m_pixelsPerUnit = 100.0f;
};

}  // namespace engine
