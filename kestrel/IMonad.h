#pragma once
#include <exception>

#include "engine/Block.h"

namespace Dunmere::Kestrel {

// A computation that may take several steps and ends with a result or an error. Creating a
// monad starts nothing: the work runs only while a block returned by Do() runs on a Tasklet
// (nested in another block or as its root), and Result and Error tell the outcome once that
// block has ended. Error set means failed; Result is then not part of the outcome. Each Do()
// returns a block that performs the computation again. Monads are shared objects, made with
// std::make_shared, and are used on the thread that resumes their Tasklet.
template <class T>
class IMonad {
  public:
    using ValueType = T;

    virtual ~IMonad() = default;
    virtual const T& Result() const = 0;
    virtual std::exception_ptr Error() const = 0;
    virtual engine::Block Do() = 0;
};

}  // namespace Dunmere::Kestrel
