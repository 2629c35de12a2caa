#pragma once
#include "engine/Block.h"

namespace Dunmere::Kestrel {

// A block with no steps: its first advance reports the end. It has no current value (reading one
// throws std::logic_error), resetting it does nothing, and it is not disposable. Stateless, so
// one instance (Tasklet::Empty) is shared by every thread.
class EmptyBlock final : public engine::IBlock {
  public:
    bool MoveNext() override { return false; }
    const engine::Yielded& Current() const override;
    void Reset() override {}
};

}  // namespace Dunmere::Kestrel
