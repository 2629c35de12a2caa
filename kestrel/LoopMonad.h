#pragma once
#include <exception>
#include <functional>
#include <memory>

#include "engine/Block.h"
#include "engine/Object.h"
#include "kestrel/IMonad.h"
#include "kestrel/Loop.h"
#include "kestrel/NullReferenceError.h"
#include "kestrel/detail/SharedSelf.h"

namespace Dunmere::Kestrel {

// Calls the reducer with the state, runs the monad it returns, and goes on with that monad's
// Loop value until it says break; iterations follow each other within one step unless the
// effect monads wait. A failed effect monad, or a reducer that returns none, becomes Error; an
// error thrown by the reducer goes up the Tasklet. Error is not cleared by a later success.
template <class T>
class LoopMonad : public engine::Object, public IMonad<T> {
  public:
    using Reducer = std::function<std::shared_ptr<IMonad<Loop<T>>>(const T&)>;

    LoopMonad(Reducer reducer, T initialState)
        : _initialState(std::move(initialState)), _reducer(std::move(reducer)) {}

    const T& Result() const override { return m_result; }
    std::exception_ptr Error() const override { return m_error; }
    engine::Block Do() override { return Run(detail::SharedSelf(this)); }

  private:
    static engine::Block Run(std::shared_ptr<LoopMonad> self) {
        Loop<T> current(self->_initialState, false);
        for (;;) {
            std::shared_ptr<IMonad<Loop<T>>> effect = self->_reducer(current.State);
            if (!effect) {
                self->m_error = std::make_exception_ptr(
                    NullReferenceError("The reducer returns null in LoopMonad"));
                co_return;
            }
            co_yield effect->Do();
            if (effect->Error()) {
                self->m_error = effect->Error();
                co_return;
            }
            current = effect->Result();
            if (current.IsBreak) {
                self->m_result = current.State;
                co_return;
            }
        }
    }

    T _initialState;
    Reducer _reducer;
    T m_result{};
    std::exception_ptr m_error;
};

}  // namespace Dunmere::Kestrel
