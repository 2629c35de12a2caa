#include "engine/BlockStack.h"

namespace engine {

bool BlockStack::PopEnded() {
    // A block that disposed its own runner in its step may already be gone from the top.
    if (m_top && m_top.IsDisposable()) m_top.Dispose();
    m_top = nullptr;
    if (m_parents.empty()) return false;
    m_top = std::move(m_parents.back());
    m_parents.pop_back();
    return true;
}

void BlockStack::DisposeAll() {
    // Innermost first, as a suspended block's clean-up expects, and in a loop at any depth.
    if (m_top) {
        Block top = m_top;
        top.Dispose();
        m_top = nullptr;
    }
    while (!m_parents.empty()) {
        m_parents.back().Dispose();
        m_parents.pop_back();
    }
}

void BlockStack::Clear() {
    m_top = nullptr;
    // One at a time from the innermost: a chain of parents is never freed recursively.
    while (!m_parents.empty()) m_parents.pop_back();
}

}  // namespace engine
