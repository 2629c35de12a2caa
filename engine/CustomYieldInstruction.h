#pragma once
#include "engine/Block.h"

namespace engine {

// A wait written as a pending query: a routine that yields it (as a nested block,
// `co_yield Block::From(wait)`) asks keepWaiting() once per step and goes on in the first step in
// which it answers false. Tasklets can yield it the same way.
class CustomYieldInstruction : public IBlock {
  public:
    virtual bool keepWaiting() const = 0;

    bool MoveNext() override { return keepWaiting(); }
    const Yielded& Current() const override { return m_none; }

  private:
    Yielded m_none;  // always "wait one step"
};

}  // namespace engine
