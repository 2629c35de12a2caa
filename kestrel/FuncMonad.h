#pragma once
#include <exception>
#include <functional>

#include "engine/Block.h"
#include "engine/Object.h"
#include "kestrel/IMonad.h"
#include "kestrel/detail/SharedSelf.h"

namespace Dunmere::Kestrel {

// Calls a function once each time its block runs, in the step that starts the block, and keeps
// what it returned as Result or what it threw as Error; nothing leaves the block. The block is
// the monad itself, so two runs at once share one state. A later success does not clear an
// earlier Error.
template <class T>
class FuncMonad : public engine::Object, public IMonad<T>, public engine::IBlock {
  public:
    explicit FuncMonad(std::function<T()> func) : _func(std::move(func)) {}

    const T& Result() const override { return m_result; }
    std::exception_ptr Error() const override { return m_error; }
    engine::Block Do() override { return engine::Block::From(detail::SharedSelf(this)); }

    bool MoveNext() override {
        try {
            m_result = _func();
        } catch (...) {
            m_error = std::current_exception();
        }
        return false;
    }
    const engine::Yielded& Current() const override { return m_none; }
    void Reset() override {}

  private:
    std::function<T()> _func;
    T m_result{};
    std::exception_ptr m_error;
    engine::Yielded m_none;
};

}  // namespace Dunmere::Kestrel
