/*
 * Lets the base image build its mesh, then shifts the vertices in place, so whatever the base
 * generates is slanted too.
 */
#include "game/screens/UI_SkewedImage.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/VertexHelper.h"

namespace Game {

void UI_SkewedImage::OnPopulateMesh(engine::VertexHelper& vh, const engine::Rect& r) const {
    Image::OnPopulateMesh(vh, r);
    const float w = r.width, h = r.height;
    // Converts degrees to radians for tan. With skewX 45 and a height of 100, the top edge moves
    // 100 to the right and the middle 50.
    const float tx = std::tan(skewX * 0.017453292f);
    const float ty = std::tan(skewY * 0.017453292f);
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        engine::UIVertex v;
        vh.PopulateUIVertex(v, i);
        const float x = v.position.x, y = v.position.y;
        // A rectangle without height or width gets fraction 0, which avoids a division by zero.
        const float up = h != 0 ? std::clamp((y - r.y) / h, 0.0f, 1.0f) : 0.0f;
        const float across = w != 0 ? std::clamp((x - r.x) / w, 0.0f, 1.0f) : 0.0f;
        v.position.x = x + h * tx * up;
        v.position.y = y + w * ty * across;
        vh.SetUIVertex(v, i);
    }
}

}  // namespace Game
