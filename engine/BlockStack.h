#pragma once
#include <utility>
#include <vector>

#include "engine/Block.h"

namespace engine {

// A block together with the parents it was yielded from: the one place where `co_yield child`
// runs the child nested to its end. The suspended parents wait here, never on the call stack, so
// nesting of any depth costs no recursion. The engine's routines, the tasklets and the page
// framework's runner all advance their blocks through it. Not thread-safe.
class BlockStack {
  public:
    BlockStack() = default;
    explicit BlockStack(Block root) : m_top(std::move(root)) {}
    BlockStack(BlockStack&&) = default;
    BlockStack& operator=(BlockStack&&) = default;
    BlockStack(const BlockStack&) = delete;
    BlockStack& operator=(const BlockStack&) = delete;

    // The innermost block: the one that the next advance resumes. Empty once everything ended.
    Block& Top() { return m_top; }
    const Block& Top() const { return m_top; }
    // Whether a block is left to run.
    bool Empty() const { return !m_top && m_parents.empty(); }
    size_t Depth() const { return m_parents.size() + (m_top ? 1 : 0); }

    // Advances until the innermost block yields something that is not a block, and returns that
    // yield (nothing, an object, or another value). A yielded block becomes the innermost one and
    // is advanced in the same call; a block that ends is disposed and its parent goes on in the
    // same call, just after the yield that nested the child; an empty top (an operation may leave
    // one) counts as ended. Returns nullptr once the outermost block has ended, or as soon as
    // `halted()` answers true after an advance (the stack is then left as it is for the caller to
    // dispose). An exception of a block leaves the stack as it is and reaches the caller.
    template <class Halted>
    const Yielded* Advance(Halted&& halted);
    const Yielded* Advance() {
        return Advance([] { return false; });
    }

    // Disposes the innermost block, then each parent outwards, and empties the stack. An error
    // of a disposal reaches the caller; what was not disposed yet stays on the stack.
    void DisposeAll();
    // Drops every block without disposing it.
    void Clear();

  private:
    // Ends the innermost block: disposes it and makes its parent the innermost. False when it
    // was the outermost.
    bool PopEnded();

    Block m_top;
    // Suspended parents, outermost first. The vector allocates on the first nesting only.
    std::vector<Block> m_parents;
};

template <class Halted>
const Yielded* BlockStack::Advance(Halted&& halted) {
    for (;;) {
        if (!m_top) {
            if (m_parents.empty()) return nullptr;
            m_top = std::move(m_parents.back());
            m_parents.pop_back();
            continue;
        }
        const bool more = m_top.MoveNext();
        if (halted()) return nullptr;
        if (!more) {
            if (!PopEnded()) return nullptr;
            continue;
        }
        const Yielded& yielded = m_top.Current();
        if (yielded.IsBlock()) {
            Block child = yielded.AsBlock();
            m_parents.push_back(std::move(m_top));
            m_top = std::move(child);
            continue;
        }
        return &yielded;
    }
}

}  // namespace engine
