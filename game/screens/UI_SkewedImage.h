#pragma once
#include "engine/ui/Graphic.h"

namespace Game {

// A sprite image slanted by two angles (degrees): every vertex (x, y) of its rectangle (w x h,
// lower-left corner xMin, yMin) becomes (x + h tan(skewX) t(y), y + w tan(skewY) s(x)), with
// t(y) = clamp((y - yMin) / h, 0, 1) and s(x) = clamp((x - xMin) / w, 0, 1) read before the move:
// skewX shifts the top edge sideways by h tan(skewX), skewY the right edge up by w tan(skewY).
class UI_SkewedImage : public engine::Image {
  public:
    UI_SkewedImage() = default;

    void OnPopulateMesh(engine::VertexHelper& vh, const engine::Rect& local) const override;

    float skewX = 0;
    float skewY = 0;
};

}  // namespace Game
