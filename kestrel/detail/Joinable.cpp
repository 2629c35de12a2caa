/*
 * Waiters poll the flag that MoveNext stores, so any number of them can join one target.
 */
#include "kestrel/detail/Joinable.h"

namespace Dunmere::Kestrel::detail {

bool Joinable::MoveNext() {
    _running = _target.MoveNext();
    return _running;
}

void Joinable::Dispose() {
    if (_target.IsDisposable()) _target.Dispose();
}

engine::Block Joinable::Join() {
    return JoinImpl(shared_from_this());
}

// Static, so the frame owns self by value.
engine::Block Joinable::JoinImpl(std::shared_ptr<Joinable> self) {
    while (self->_running) co_yield nullptr;
}

}  // namespace Dunmere::Kestrel::detail
