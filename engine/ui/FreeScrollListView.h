#pragma once
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/FreeScrollCell.h"
#include "engine/ui/ScrollCellPool.h"
#include "engine/ui/Scroller.h"

namespace engine {

// A view that moves its items past a fixed reference point rather than sliding a list: the
// scroller's position is an item index (fractional between items), and item i sits at
// scrollOffset + (i - position) x cellInterval across the view (0 at its head end, 1 at the far
// end; 0.5 by default for the item at the position). Every item from 0 to 1 (both ends
// included) has a cell, handed its item when it did not show it and its position at every
// change; the cells place (or pose) themselves. The view sets the scroller's total count, its
// viewport size (the view's length) and its sensitivity (1 / cellInterval items per view
// length, so a drag follows the finger). The item type is added by FreeScrollView. Main
// thread only.
class FreeScrollListView : public Behaviour {
  public:
    FreeScrollListView() = default;

    GameObject* cellTemplate() const { return m_CellTemplate.Get(); }
    void SetCellTemplate(GameObject* cellTemplate) { m_CellTemplate.Reset(cellTemplate); }
    // The scroller set on the view, else the one on its object (added when there is none),
    // horizontal unless set otherwise.
    Scroller* scroller();
    virtual int itemCount() const = 0;

    // Sets the scroller's count, size and sensitivity and gives the cells their positions.
    void Relayout();
    // Hands every cell in view its item again.
    void Refresh();
    // Moves the scroller to `index` over `duration` seconds (see Scroller::ScrollTo: an index
    // outside the items is logged and nothing moves).
    bool ScrollTo(int index, float duration, EaseFunction ease = {},
                  std::function<void()> onComplete = {});
    bool JumpTo(int index);

    // The position across the view of item `index` at the scroller's position.
    float PositionOf(int index);
    FreeScrollCellBase* CellForIndex(int index) const;
    // The cells in view, in index order.
    std::vector<FreeScrollCellBase*> visibleCells() const;
    int cellCount() const { return m_pool.size(); }

    void Start() override;

    Handle<GameObject> m_CellTemplate;
    Handle<Scroller> m_Scroller;
    float m_CellInterval = 0.2f;
    float m_ScrollOffset = 0.5f;

  protected:
    virtual void HandItem(FreeScrollCellBase& cell, int index) = 0;
    void ItemsChanged() { ++m_version; }

  private:
    void PlaceCells(float position);
    float ViewLength(bool vertical) const;

    ScrollCellPool m_pool;
    int m_version = 0;
    Handle<Scroller> m_subscribed;
    bool m_reportedInterval = false;
};

// The free-scroll view over items of TItem with a context of TContext.
template <class TItem, class TContext = ScrollRectContext>
class FreeScrollView : public FreeScrollListView {
  public:
    // Takes the items; the scroller's total count follows and every cell in view is handed
    // its new item.
    void UpdateContents(std::vector<TItem> items) {
        m_items = std::move(items);
        ItemsChanged();
        Relayout();
    }
    const std::vector<TItem>& items() const { return m_items; }
    int itemCount() const override { return static_cast<int>(m_items.size()); }
    TContext& context() { return m_context; }

  protected:
    void HandItem(FreeScrollCellBase& cell, int index) override {
        auto* typed = dynamic_cast<FreeScrollCell<TItem, TContext>*>(&cell);
        if (!typed || index < 0 || index >= itemCount()) return;
        typed->SetContext(&m_context);
        typed->UpdateContent(m_items[static_cast<size_t>(index)]);
    }

  private:
    std::vector<TItem> m_items;
    TContext m_context;
};

}  // namespace engine
