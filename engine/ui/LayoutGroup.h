#pragma once
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Vector.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    bool operator==(const RectOffset&) const = default;
};

// Where children sit in the space a group leaves them.
enum class TextAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

// Base of the components that place the children of their rectangle. Children take part while
// their object is active and no LayoutElement on them ignores the layout; they are placed in
// sibling order by anchoring them to the parent's top-left corner (anchors and pivot kept, size
// and anchored position written), when the layout is rebuilt (LayoutRebuilder: a marked
// rectangle at the frame's layout pass, or at once when forced). Enabling, disabling and every
// setting change mark the group's rectangle. Main thread only.
class LayoutGroup : public Behaviour, public ILayoutController {
  public:
    const RectOffset& padding() const { return m_Padding; }
    void SetPadding(const RectOffset& v);
    TextAnchor childAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor v);

    // The children placed, in sibling order.
    std::vector<RectTransform*> rectChildren() const;

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;

  protected:
    void SetDirty();
    // The alignment's fraction along an axis: 0 left / top, 0.5 centre, 1 right / bottom.
    float AlignmentOnAxis(int axis) const;
    // The group's own rectangle size.
    Vector2 ParentSize() const;
    // Places `child` along `axis` at `pos` from the parent's left (axis 0) or top (axis 1) edge,
    // with the size `size`.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
};

// One row (horizontal) or column (vertical) of children with `spacing` between them. Along the
// main axis each child takes its preferred size when the group controls that size, else its own;
// space left over goes to the flexible children (LayoutElement), or to every child when
// childForceExpand is on and none is flexible; without control a child keeps its size and sits
// in its widened slot by the alignment. Across, a controlled child takes the inner space when
// forced to expand, else its preferred size, and sits by the alignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing() const { return m_Spacing; }
    void SetSpacing(float v);
    bool childForceExpandWidth() const { return m_ChildForceExpandWidth; }
    void SetChildForceExpandWidth(bool v);
    bool childForceExpandHeight() const { return m_ChildForceExpandHeight; }
    void SetChildForceExpandHeight(bool v);
    bool childControlWidth() const { return m_ChildControlWidth; }
    void SetChildControlWidth(bool v);
    bool childControlHeight() const { return m_ChildControlHeight; }
    void SetChildControlHeight(bool v);

    void SetLayoutHorizontal() override { PlaceAlong(0); }
    void SetLayoutVertical() override { PlaceAlong(1); }

    float m_Spacing = 0;
    bool m_ChildForceExpandWidth = true;
    bool m_ChildForceExpandHeight = true;
    bool m_ChildControlWidth = false;
    bool m_ChildControlHeight = false;

  protected:
    virtual bool isVertical() const = 0;

  private:
    void PlaceAlong(int axis);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() = default;

  protected:
    bool isVertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() = default;

  protected:
    bool isVertical() const override { return true; }
};

// Children in cells of `cellSize`, `spacing` apart, filled row by row from the upper left. The
// column count is `constraintCount` for FixedColumnCount, the rows' count for FixedRowCount
// (columns = ceil(children / rows)), else as many as fit the inner width (at least one). The
// block of cells sits in the inner space by the alignment.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    GridLayoutGroup() = default;

    const Vector2& cellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 v);
    const Vector2& spacing() const { return m_Spacing; }
    void SetSpacing(Vector2 v);
    Constraint constraint() const { return m_Constraint; }
    void SetConstraint(Constraint v);
    int constraintCount() const { return m_ConstraintCount; }
    void SetConstraintCount(int v);

    // The columns and rows the current children take.
    int ColumnCount() const;
    int RowCount() const;

    void SetLayoutHorizontal() override { Place(0); }
    void SetLayoutVertical() override { Place(1); }

    Vector2 m_CellSize{100, 100};
    Vector2 m_Spacing{0, 0};
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;

  private:
    void Place(int axis);
};

}  // namespace engine
