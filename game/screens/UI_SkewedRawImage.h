#pragma once
#include "engine/Vector.h"
#include "engine/ui/Graphic.h"

namespace Game {

// A raw-texture image whose four corners are moved by their own offsets (x, y and z, label
// units). Setting an offset marks the whole graphic for rebuild.
class UI_SkewedRawImage : public engine::RawImage {
  public:
    UI_SkewedRawImage() = default;

    // The offset of corner i: 0 left-bottom, 1 left-top, 2 right-top, any other right-bottom.
    engine::Vector3 GetOffsetVector(int i) const;

    const engine::Vector3& OffsetLeftButtom() const { return offsetLeftButtom; }
    void SetOffsetLeftButtom(const engine::Vector3& v);
    const engine::Vector3& OffsetRightButtom() const { return offsetRightButtom; }
    void SetOffsetRightButtom(const engine::Vector3& v);
    const engine::Vector3& OffsetLeftTop() const { return offsetLeftTop; }
    void SetOffsetLeftTop(const engine::Vector3& v);
    const engine::Vector3& OffsetRightTop() const { return offsetRightTop; }
    void SetOffsetRightTop(const engine::Vector3& v);

    void OnPopulateMesh(engine::VertexHelper& vh, const engine::Rect& local) const override;

    engine::Vector3 offsetLeftButtom = engine::Vector3::Zero();
    engine::Vector3 offsetRightButtom = engine::Vector3::Zero();
    engine::Vector3 offsetLeftTop = engine::Vector3::Zero();
    engine::Vector3 offsetRightTop = engine::Vector3::Zero();
};

}  // namespace Game
