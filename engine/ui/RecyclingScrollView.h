#pragma once
#include <utility>
#include <vector>

#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRectCell.h"

namespace engine {

// The recycling list over items of TItem with a context of TContext: the items are the view's
// own copy; cells (ScrollRectCell<TItem, TContext> on the template) are handed theirs.
template <class TItem, class TContext = ScrollRectContext>
class RecyclingScrollView : public RecyclingListView {
  public:
    // Takes the items; every cell in view is handed its new item.
    void UpdateContents(std::vector<TItem> items) {
        m_items = std::move(items);
        ItemsChanged();
        Relayout();
    }
    const std::vector<TItem>& items() const { return m_items; }
    int itemCount() const override { return static_cast<int>(m_items.size()); }
    TContext& context() { return m_context; }

  protected:
    void HandItem(ScrollRectCellBase& cell, int index) override {
        auto* typed = dynamic_cast<ScrollRectCell<TItem, TContext>*>(&cell);
        if (!typed || index < 0 || index >= itemCount()) return;
        typed->SetContext(&m_context);
        typed->UpdateContent(m_items[static_cast<size_t>(index)]);
    }

  private:
    std::vector<TItem> m_items;
    TContext m_context;
};

}  // namespace engine
