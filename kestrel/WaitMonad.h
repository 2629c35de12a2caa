#pragma once
#include <exception>
#include <functional>
#include <memory>

#include "engine/Block.h"
#include "engine/Object.h"
#include "kestrel/IMonad.h"
#include "kestrel/Loop.h"
#include "kestrel/detail/SharedSelf.h"

namespace Dunmere::Kestrel {

// Polls the reducer once per step, starting in the step that starts the block, until its Loop
// value says break; Result is the last state. A wait counts steps, not time. An error thrown by
// the first call goes up the Tasklet; one thrown by a later call becomes Error, with Result the
// state of the last value returned. Error is not cleared by a later success.
template <class T>
class WaitMonad : public engine::Object, public IMonad<T> {
  public:
    using Reducer = std::function<Loop<T>(const T&)>;

    WaitMonad(Reducer reducer, T initialState)
        : _reducer(std::move(reducer)), _initialState(std::move(initialState)) {}

    const T& Result() const override { return m_result; }
    std::exception_ptr Error() const override { return m_error; }
    engine::Block Do() override { return Run(detail::SharedSelf(this)); }

  private:
    static engine::Block Run(std::shared_ptr<WaitMonad> self) {
        Loop<T> current = self->_reducer(self->_initialState);
        while (!current.IsBreak) {
            co_yield nullptr;
            try {
                current = self->_reducer(current.State);
            } catch (...) {
                self->m_error = std::current_exception();
                break;
            }
        }
        self->m_result = current.State;
    }

    Reducer _reducer;
    T _initialState;
    T m_result{};
    std::exception_ptr m_error;
};

}  // namespace Dunmere::Kestrel
