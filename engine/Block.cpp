/*
 * Drives a coroutine one yield at a time: each advance clears the last yield, resumes the frame
 * until it suspends again, then settles a disposal requested meanwhile before it looks at a stored
 * exception.
 */
#include "engine/Block.h"

#include <stdexcept>

namespace engine {

Block Block::promise_type::get_return_object() {
    auto impl = std::make_shared<detail::CoroutineBlock>(
        std::coroutine_handle<promise_type>::from_promise(*this));
    return Block(std::static_pointer_cast<IBlock>(impl));
}

namespace detail {

namespace {
const Yielded kNone;
}

bool CoroutineBlock::MoveNext() {
    if (!m_handle || m_handle.done()) return false;
    if (m_running) throw std::logic_error("a block cannot advance itself");
    auto& promise = m_handle.promise();
    promise.current.Clear();
    // While this is set, Destroy only records the request, because destroying a coroutine that is
    // not suspended is undefined behaviour.
    m_running = true;
    m_handle.resume();
    m_running = false;
    if (m_destroyPending) {
        // Disposed from inside its own step: the frame goes now that it has suspended.
        m_destroyPending = false;
        Destroy();
        return false;
    }
    if (promise.error) {
        auto error = promise.error;
        promise.error = nullptr;
        std::rethrow_exception(error);
    }
    return !m_handle.done();
}

const Yielded& CoroutineBlock::Current() const {
    if (!m_handle || m_handle.done()) return kNone;
    return m_handle.promise().current;
}

void CoroutineBlock::Destroy() {
    if (m_running) {
        m_destroyPending = true;
        return;
    }
    if (m_handle) {
        auto h = m_handle;
        // Cleared before the destroy, so a body local whose destructor disposes this block again
        // finds no handle.
        m_handle = nullptr;
        h.destroy();
    }
}

}  // namespace detail
}  // namespace engine
