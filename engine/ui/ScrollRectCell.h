#pragma once
#include "engine/Vector.h"
#include "engine/ui/ScrollViewCell.h"

namespace engine {

// The context object a recycling list shares with its cells (the selection, callbacks: what a
// derived context adds). The view owns it; cells hold a pointer to it.
class ScrollRectContext {
  public:
    virtual ~ScrollRectContext() = default;
};

// A cell of the recycling list (RecyclingScrollView), without its item type.
class ScrollRectCellBase : public ScrollViewCell {
  public:
    ScrollRectCellBase() = default;

    // Where the view puts the cell in this layout: `normalizedPosition` is the cell's centre
    // across the viewport from its head edge (0 at the top, or the left, 1 at the bottom, or the
    // right), `localPosition` the anchored position that places it there. The default places
    // the cell; a cell that overrides it and still wants to be placed calls this one.
    virtual void UpdatePosition(float normalizedPosition, const Vector2& localPosition);
};

// A cell over items of TItem with a context of TContext. UpdateContent runs only when the cell
// is handed an item it did not show (a new index, or new data for the list).
template <class TItem, class TContext = ScrollRectContext>
class ScrollRectCell : public ScrollRectCellBase {
  public:
    virtual void UpdateContent(const TItem& item) = 0;
    // The list's context (nullptr before the cell was handed its first item).
    TContext* context() const { return m_context; }
    void SetContext(TContext* context) { m_context = context; }

  private:
    TContext* m_context = nullptr;
};

}  // namespace engine
