/*
 * Builds the normal raw-image quad and then adds one stored offset to each corner, so the image
 * can take the shape of a free quadrilateral. The setters store an offset and mark the graphic
 * dirty.
 */
#include "game/screens/UI_SkewedRawImage.h"

#include "engine/ui/VertexHelper.h"

namespace Game {

engine::Vector3 UI_SkewedRawImage::GetOffsetVector(int i) const {
    switch (i) {
        case 0:
            return offsetLeftButtom;
        case 1:
            return offsetLeftTop;
        case 2:
            return offsetRightTop;
        default:
            return offsetRightButtom;
    }
}

// The offset fields are public too, but writing one directly skips SetAllDirty, so go through the
// setters when the change must trigger a rebuild.
void UI_SkewedRawImage::SetOffsetLeftButtom(const engine::Vector3& v) {
    offsetLeftButtom = v;
    SetAllDirty();
}
void UI_SkewedRawImage::SetOffsetRightButtom(const engine::Vector3& v) {
    offsetRightButtom = v;
    SetAllDirty();
}
void UI_SkewedRawImage::SetOffsetLeftTop(const engine::Vector3& v) {
    offsetLeftTop = v;
    SetAllDirty();
}
void UI_SkewedRawImage::SetOffsetRightTop(const engine::Vector3& v) {
    offsetRightTop = v;
    SetAllDirty();
}

void UI_SkewedRawImage::OnPopulateMesh(engine::VertexHelper& vh, const engine::Rect& local) const {
    RawImage::OnPopulateMesh(vh, local);
    // The quad's corners come top-left, top-right, bottom-right, bottom-left: the corners 1, 2,
    // 3 and 0 of GetOffsetVector.
    constexpr int kCorner[4] = {1, 2, 3, 0};
    // Vertex 0 is the top-left corner and takes offset 1. The limit of 4 keeps the index inside
    // kCorner; further vertices stay where they are.
    for (int i = 0; i < vh.currentVertCount() && i < 4; ++i) {
        engine::UIVertex v;
        vh.PopulateUIVertex(v, i);
        v.position = v.position + GetOffsetVector(kCorner[i]);
        vh.SetUIVertex(v, i);
    }
}

}  // namespace Game
