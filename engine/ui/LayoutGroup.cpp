/*
 * Places a group's children one axis at a time, either in a single line or in a grid. Setters mark
 * the group for rebuild and move nothing themselves. The placing passes read the group's own
 * current rectangle, so its size on an axis must be settled before its children are placed there.
 * Both layouts share the child filter, the alignment share and the edge-based placement.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace engine {

void LayoutGroup::SetDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(gameObject()));
}

void LayoutGroup::SetPadding(const RectOffset& v) {
    if (m_Padding == v) return;
    m_Padding = v;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor v) {
    if (m_ChildAlignment == v) return;
    m_ChildAlignment = v;
    SetDirty();
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    auto* go = gameObject();
    if (!go) return out;
    for (const auto& child : go->children()) {
        auto* r = RectTransform::Of(child.get());
        // Children that take no part are left out here, so they use up neither a slot nor spacing.
        if (r && LayoutUtility::TakesPart(*r)) out.push_back(r);
    }
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The anchor is read as row x 3 + column: value 5 is column 2, row 1, giving 1.0 across and
    // 0.5 down.
    const int a = static_cast<int>(m_ChildAlignment);
    return static_cast<float>(axis == 0 ? a % 3 : a / 3) * 0.5f;
}

Vector2 LayoutGroup::ParentSize() const {
    // This is the group's own rectangle, the parent as its children see it.
    auto* r = RectTransform::Of(gameObject());
    return r ? UILayout::LocalRectOf(*r).size() : Vector2::Zero();
}

// Positions are insets from the left or top edge, so a larger value on axis 1 places the child
// lower.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(
        axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

#define RIDER_GROUP_SETTER(Class, Name, field) \
    void Class::Set##Name(decltype(field) v) { \
        if (field == v) return;                \
        field = v;                             \
        SetDirty();                            \
    }
RIDER_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, Spacing, m_Spacing)
RIDER_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, ChildForceExpandWidth, m_ChildForceExpandWidth)
RIDER_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, ChildForceExpandHeight,
                   m_ChildForceExpandHeight)
RIDER_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, ChildControlWidth, m_ChildControlWidth)
RIDER_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, ChildControlHeight, m_ChildControlHeight)
RIDER_GROUP_SETTER(GridLayoutGroup, CellSize, m_CellSize)
RIDER_GROUP_SETTER(GridLayoutGroup, Spacing, m_Spacing)
RIDER_GROUP_SETTER(GridLayoutGroup, Constraint, m_Constraint)
RIDER_GROUP_SETTER(GridLayoutGroup, ConstraintCount, m_ConstraintCount)
#undef RIDER_GROUP_SETTER

void HorizontalOrVerticalLayoutGroup::PlaceAlong(int axis) {
    const auto children = rectChildren();
    if (children.empty()) return;
    // True for the axis the children are lined up along: axis 1 in a vertical group, axis 0 in a
    // horizontal one.
    const bool mainAxis = (axis == 1) == isVertical();
    const bool control = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    const bool expand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    const float before = axis == 0 ? m_Padding.left : m_Padding.top;
    const float after = axis == 0 ? m_Padding.right : m_Padding.bottom;
    const float inner = ParentSize()[axis] - before - after;
    const float align = AlignmentOnAxis(axis);

    // Across the line each child is placed on its own. With 100 units inside, a child of 40 and
    // alignment 0.5, it starts 30 after the padding.
    if (!mainAxis) {
        for (auto* c : children) {
            float size = UILayout::LocalRectOf(*c).size()[axis];
            if (control) size = expand ? inner : LayoutUtility::GetPreferredSize(*c, axis);
            SetChildAlongAxis(*c, axis, before + (inner - size) * align, size);
        }
        return;
    }

    std::vector<float> sizes, flex;
    // Spacing lies only between children, hence one less than their count; the early return for no
    // children keeps that from going negative.
    float total = m_Spacing * static_cast<float>(children.size() - 1);
    float flexTotal = 0;
    for (auto* c : children) {
        sizes.push_back(control ? LayoutUtility::GetPreferredSize(*c, axis)
                                : UILayout::LocalRectOf(*c).size()[axis]);
        flex.push_back(LayoutUtility::GetFlexibleSize(*c, axis));
        total += sizes.back();
        flexTotal += flex.back();
    }
    // Forced expansion shares space equally only when no child asks for flexible space; otherwise
    // the children's own weights decide.
    if (expand && flexTotal <= 0) {
        std::fill(flex.begin(), flex.end(), 1.0f);
        flexTotal = static_cast<float>(children.size());
    }
    // Two children of 50 with spacing 10 total 110; in 200 units the surplus is 90, so equal
    // weights add 45 to each. Children that overflow get no extra and are not shrunk.
    const float surplus = std::max(0.0f, inner - total);
    // Extra space per child: its slot grows; a controlled child grows with it.
    std::vector<float> extra(children.size(), 0.0f);
    if (surplus > 0 && flexTotal > 0) {
        for (size_t i = 0; i < children.size(); ++i) extra[i] = surplus * flex[i] / flexTotal;
    }
    float used = total;
    for (float e : extra) used += e;
    // Once the surplus is handed out, used equals inner and alignment has no effect here. It
    // matters when nothing was shared, and when children overflow the difference is negative and
    // shifts the line back by that share.
    float pos = before + (inner - used) * align;
    for (size_t i = 0; i < children.size(); ++i) {
        const float slot = sizes[i] + extra[i];
        // A controlled child fills its slot. Otherwise it keeps its size and is aligned within the
        // slot: 50 in a slot of 95 at 0.5 moves by 22.5.
        if (control)
            SetChildAlongAxis(*children[i], axis, pos, slot);
        else
            SetChildAlongAxis(*children[i], axis, pos + (slot - sizes[i]) * align, sizes[i]);
        pos += slot + m_Spacing;
    }
}

int GridLayoutGroup::ColumnCount() const {
    const int n = static_cast<int>(rectChildren().size());
    if (n == 0) return 0;
    // A constraint below 1 counts as 1, which also keeps the division below valid.
    const int count = std::max(1, m_ConstraintCount);
    switch (m_Constraint) {
        case Constraint::FixedColumnCount:
            return std::min(count, n);
        case Constraint::FixedRowCount:
            // Rounds up so that every child has a cell: 7 children in 3 rows need 3 columns.
            return (n + count - 1) / count;
        default: {
            const float inner = ParentSize().x - m_Padding.left - m_Padding.right;
            const float step = m_CellSize.x + m_Spacing.x;
            // The last column needs no spacing after it, so one spacing is added to the width
            // first: 320 units with cells of 100 and spacing 10 give 330 / 110 = 3. The small term
            // keeps an exact fit from rounding down to 2, and a step of zero or less puts all
            // children in one row.
            int fit =
                step > 0 ? static_cast<int>(std::floor((inner + m_Spacing.x) / step + 1e-4f)) : n;
            return std::clamp(fit, 1, n);
        }
    }
}

int GridLayoutGroup::RowCount() const {
    const int n = static_cast<int>(rectChildren().size());
    const int columns = ColumnCount();
    return columns == 0 ? 0 : (n + columns - 1) / columns;
}

void GridLayoutGroup::Place(int axis) {
    const auto children = rectChildren();
    if (children.empty()) return;
    // Both counts are needed on either axis, and in the default case they depend on the group's
    // width, so vertical placement relies on the width being final.
    const int columns = ColumnCount();
    const int rows = RowCount();
    const float before = axis == 0 ? m_Padding.left : m_Padding.top;
    const float after = axis == 0 ? m_Padding.right : m_Padding.bottom;
    const float inner = ParentSize()[axis] - before - after;
    const int count = axis == 0 ? columns : rows;
    const float block = static_cast<float>(count) * m_CellSize[axis] +
                        static_cast<float>(count - 1) * m_Spacing[axis];
    // Alignment moves the whole block, so a short last row still starts at the first column.
    const float start = before + (inner - block) * AlignmentOnAxis(axis);
    for (size_t i = 0; i < children.size(); ++i) {
        const int index = static_cast<int>(i);
        // Cells fill row by row: with 3 columns, child 4 lands in column 1, row 1.
        const int cell = axis == 0 ? index % columns : index / columns;
        SetChildAlongAxis(*children[i], axis,
                          start + static_cast<float>(cell) * (m_CellSize[axis] + m_Spacing[axis]),
                          m_CellSize[axis]);
    }
}

}  // namespace engine
