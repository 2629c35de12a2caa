#pragma once
#include <exception>
#include <memory>
#include <stdexcept>

#include "engine/Block.h"
#include "engine/Object.h"
#include "kestrel/IMonad.h"
#include "kestrel/IReturn.h"
#include "kestrel/detail/SharedSelf.h"

namespace Dunmere::Kestrel {

// An outcome reported from outside by whoever holds the source. Its monad's block waits step by
// step until the first Accept or Fail and ends in the next step in which it runs; the first
// report is the outcome for good, and every later one throws std::logic_error "Already done".
template <class T>
class MonadCompletionSource : public IReturn<T> {
  public:
    MonadCompletionSource() : _monad(std::make_shared<InternalMonad>()) {}

    void Accept(T result) override {
        ThrowIfDone();
        _monad->m_result = std::move(result);
        _monad->IsDone = true;
    }
    void Fail(std::exception_ptr error) override {
        ThrowIfDone();
        _monad->m_error = std::move(error);
        _monad->IsDone = true;
    }
    std::shared_ptr<IMonad<T>> Monad() const { return _monad; }

  private:
    // The monad is its own block: every run of it waits on the same report.
    class InternalMonad : public engine::Object, public IMonad<T>, public engine::IBlock {
      public:
        const T& Result() const override { return m_result; }
        std::exception_ptr Error() const override { return m_error; }
        engine::Block Do() override { return engine::Block::From(detail::SharedSelf(this)); }

        bool MoveNext() override { return !IsDone; }
        const engine::Yielded& Current() const override { return m_none; }
        void Reset() override {}

        bool IsDone = false;
        T m_result{};
        std::exception_ptr m_error;
        engine::Yielded m_none;
    };

    void ThrowIfDone() const {
        if (_monad->IsDone) throw std::logic_error("Already done");
    }

    std::shared_ptr<InternalMonad> _monad;
};

}  // namespace Dunmere::Kestrel
