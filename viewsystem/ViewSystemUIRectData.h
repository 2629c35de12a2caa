#pragma once
#include "engine/Vector.h"

namespace engine {
class RectTransform;
}

namespace ViewSystem {

// Stored rectangle values of a placement. Defaults: scale one, no rotation, at the anchors,
// pivot and anchors at the centre, 100 x 100.
struct ViewSystemUIRectData {
    engine::Vector3 localScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 localEulerAngles{0.0f, 0.0f, 0.0f};
    engine::Vector3 anchoredPosition{0.0f, 0.0f, 0.0f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 sizeDelta{100.0f, 100.0f};
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};

    ViewSystemUIRectData() = default;
    // Captures the seven values of a rectangle.
    explicit ViewSystemUIRectData(const engine::RectTransform& rect);
    // Writes all seven values: scale, rotation, anchored position, pivot, size, anchor min, max.
    void SetUIRect(engine::RectTransform& rect) const;

    engine::Vector2 anchoredPosition2D() const { return {anchoredPosition.x, anchoredPosition.y}; }
    void SetAnchoredPosition2D(const engine::Vector2& v) {
        anchoredPosition = {v.x, v.y, anchoredPosition.z};
    }
    engine::Vector2 offsetMin() const;
    void SetOffsetMin(const engine::Vector2& v);
    engine::Vector2 offsetMax() const;
    void SetOffsetMax(const engine::Vector2& v);

    bool operator==(const ViewSystemUIRectData&) const = default;
};

}  // namespace ViewSystem
