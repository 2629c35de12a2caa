#pragma once
#include "engine/Behaviour.h"

namespace engine {

class RectTransform;

// A UI canvas. A nested canvas with overrideSorting sorts itself with its own sortingOrder
// instead of inheriting its parent canvas's place.
class Canvas : public Behaviour {
public:
    Canvas() = default;
    Canvas(const Canvas& other) = default;

    bool overrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value) { m_overrideSorting = value; }
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int value) { m_sortingOrder = value; }

    // No canvas above this one.
    bool isRootCanvas() const;
    // The top-level canvas above this one (this one when it is a root).
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;
    // The sorting order that counts for drawing: its own when it is a root or overrides, else
    // that of the canvas above.
    int renderOrder() const;

    bool m_overrideSorting = false;
    int m_sortingOrder = 0;
};

// Lets the graphics below a canvas receive pointer hits.
class GraphicRaycaster : public Behaviour {
public:
    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster& other) = default;
};

}  // namespace engine
