#pragma once
#include <memory>

#include "engine/Object.h"

namespace Dunmere::Kestrel::detail {

// The shared pointer that owns an engine::Object-derived monad, typed as the monad; blocks hold
// it so the monad lives as long as a run of it. Throws std::bad_weak_ptr for an object not made
// with std::make_shared.
template <class Self>
std::shared_ptr<Self> SharedSelf(Self* self) {
    return std::static_pointer_cast<Self>(static_cast<engine::Object*>(self)->shared_from_this());
}

}  // namespace Dunmere::Kestrel::detail
