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

// Runs a first monad, then a second one that the binder chooses from the first's result, and
// makes its result with the selector from both. A failure of either monad, or an error thrown by
// the binder or the selector, becomes Error; a binder that returns no monad throws
// NullReferenceError up the Tasklet. The second monad is kept in the monad itself, so two runs at
// once are not supported.
template <class T, class U, class V>
class BindMonad : public engine::Object, public IMonad<V> {
  public:
    using Binder = std::function<std::shared_ptr<IMonad<U>>(const T&)>;
    using Selector = std::function<V(const T&, const U&)>;

    BindMonad(std::shared_ptr<IMonad<T>> first, Binder binder, Selector selector)
        : _selector(std::move(selector)), _first(std::move(first)), _binder(std::move(binder)) {
        if (!_first) throw std::invalid_argument("BindMonad needs a first monad");
    }

    const V& Result() const override { return m_result; }
    std::exception_ptr Error() const override { return m_error; }
    engine::Block Do() override { return Run(detail::SharedSelf(this)); }

  private:
    static engine::Block Run(std::shared_ptr<BindMonad> self) {
        co_yield self->_first->Do();
        if (self->_first->Error()) {
            self->m_error = self->_first->Error();
            co_return;
        }
        bool bound = false;
        try {
            self->_second = self->_binder(self->_first->Result());
            bound = true;
        } catch (...) {
            self->m_error = std::current_exception();
        }
        if (!bound) co_return;
        if (!self->_second) throw NullReferenceError("The binder returns null in BindMonad");
        co_yield self->_second->Do();
        self->m_error = self->_second->Error();
        if (self->m_error) co_return;
        try {
            self->m_result = self->_selector(self->_first->Result(), self->_second->Result());
        } catch (...) {
            self->m_error = std::current_exception();
        }
    }

    V m_result{};
    std::exception_ptr m_error;
    Selector _selector;
    std::shared_ptr<IMonad<T>> _first;
    std::shared_ptr<IMonad<U>> _second;
    Binder _binder;
};

}  // namespace Dunmere::Kestrel
