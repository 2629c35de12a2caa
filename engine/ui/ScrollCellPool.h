#pragma once
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/ScrollViewCell.h"

namespace engine {

// The cells of one scroll view, made from its template and re-used as items leave the view.
// Each layout claims the cells of the visible indexes: a cell that showed the same index at the
// same data version keeps it and needs nothing; otherwise a parked cell (or a new one) takes
// the index and must be handed its item. Unclaimed cells are parked (deactivated). Cells that
// were destroyed by someone else are forgotten. Main thread only.
class ScrollCellPool {
  public:
    struct Claimed {
        ScrollViewCell* cell = nullptr;
        bool fresh = false;  // must be handed the item of cell->index()
    };

    // One entry per visible index, in the order given; a null cell when none could be made
    // (no template, or a template without a ScrollViewCell: logged once per pool as an error
    // naming `owner`).
    std::vector<Claimed> Claim(const std::vector<int>& visible, int version,
                               const GameObject* cellTemplate, GameObject* parent,
                               const std::string& owner);

    // The active cell showing `index`, or nullptr.
    ScrollViewCell* Find(int index) const;
    // Every cell made so far, active or parked.
    std::vector<ScrollViewCell*> cells() const;
    int size() const { return static_cast<int>(m_entries.size()); }

  private:
    struct Entry {
        Handle<ScrollViewCell> cell;
        int version = -1;
        bool claimed = false;
    };
    ScrollViewCell* Make(const GameObject* cellTemplate, GameObject* parent,
                         const std::string& owner);

    std::vector<Entry> m_entries;
    bool m_reported = false;
    // Copies of the template came out without their cell (its type cannot be made): no more
    // copies are made.
    bool m_copiesLoseTheCell = false;
};

}  // namespace engine
