#pragma once
#include "engine/Behaviour.h"

namespace engine {

class ScrollCellPool;

// What every cell of the scroll views shares: the index of the item it shows (-1 before it was
// handed one). The cell keeps its index while it is parked out of view, so a cell that comes
// back to the same item is not handed it again.
class ScrollViewCell : public Behaviour {
  public:
    ScrollViewCell() = default;

    int index() const { return m_index; }

  private:
    friend class ScrollCellPool;
    int m_index = -1;
};

}  // namespace engine
