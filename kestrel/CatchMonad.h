#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/Block.h"
#include "engine/Object.h"
#include "kestrel/IMonad.h"
#include "kestrel/NullReferenceError.h"
#include "kestrel/detail/SharedSelf.h"

namespace Dunmere::Kestrel {

// Runs a monad and, when it fails, the replacement that the handler makes from its error; the
// outcome is that of whichever ran last. An error thrown by the handler goes up the Tasklet, and
// so does a handler that returns no monad (NullReferenceError).
template <class T>
class CatchMonad : public engine::Object, public IMonad<T> {
  public:
    using Handler = std::function<std::shared_ptr<IMonad<T>>(std::exception_ptr)>;

    CatchMonad(std::shared_ptr<IMonad<T>> first, Handler handler)
        : _first(std::move(first)), _handler(std::move(handler)) {
        if (!_first) throw std::invalid_argument("CatchMonad needs a first monad");
    }

    const T& Result() const override { return m_result; }
    std::exception_ptr Error() const override { return m_error; }
    engine::Block Do() override { return Run(detail::SharedSelf(this)); }

  private:
    static engine::Block Run(std::shared_ptr<CatchMonad> self) {
        co_yield self->_first->Do();
        if (std::exception_ptr error = self->_first->Error()) {
            std::shared_ptr<IMonad<T>> second = self->_handler(error);
            if (!second) throw NullReferenceError("The handler returns null in CatchMonad");
            co_yield second->Do();
            self->m_result = second->Result();
            self->m_error = second->Error();
        } else {
            self->m_result = self->_first->Result();
            self->m_error = nullptr;
        }
    }

    T m_result{};
    std::exception_ptr m_error;
    std::shared_ptr<IMonad<T>> _first;
    Handler _handler;
};

}  // namespace Dunmere::Kestrel
