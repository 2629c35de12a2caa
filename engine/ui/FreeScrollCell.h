#pragma once
#include "engine/ui/ScrollRectCell.h"
#include "engine/ui/ScrollViewCell.h"

namespace engine {

// A cell of the free-scroll view (FreeScrollView), without its item type.
class FreeScrollCellBase : public ScrollViewCell {
  public:
    FreeScrollCellBase() = default;

    // The cell's place across the view: 0 at its head end (left, or top), 0.5 at the centre,
    // 1 at the far end. The default puts the cell's anchored position along the scroller's axis
    // at (position - 0.5) x the view's length from the centre; cells that pose themselves
    // (an animation held at the position) override it.
    virtual void UpdatePosition(float position);

  private:
    friend class FreeScrollListView;
    float m_axisLength = 0;  // the view's length along its axis, for the default placement
    bool m_vertical = false;
};

// A cell over items of TItem with a context of TContext. UpdateContent runs only when the cell
// is handed an item it did not show (a new index, or new data for the view).
template <class TItem, class TContext = ScrollRectContext>
class FreeScrollCell : public FreeScrollCellBase {
  public:
    virtual void UpdateContent(const TItem& item) = 0;
    TContext* context() const { return m_context; }
    void SetContext(TContext* context) { m_context = context; }

  private:
    TContext* m_context = nullptr;
};

}  // namespace engine
