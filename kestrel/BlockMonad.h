#pragma once
#include <exception>
#include <functional>
#include <memory>

#include "engine/Block.h"
#include "engine/Object.h"
#include "kestrel/IMonad.h"
#include "kestrel/IReturn.h"
#include "kestrel/detail/SharedSelf.h"

namespace Dunmere::Kestrel {

// A block that reports its own outcome: each Do() asks the block-making function for a new block
// and hands it the monad as its IReturn. The last report before the block ends is the outcome;
// errors thrown inside the block are not caught.
template <class T>
class BlockMonad : public engine::Object, public IMonad<T>, public IReturn<T> {
  public:
    using DoImpl = std::function<engine::Block(std::shared_ptr<IReturn<T>>)>;

    explicit BlockMonad(DoImpl doImpl) : _doImpl(std::move(doImpl)) {}

    const T& Result() const override { return m_result; }
    std::exception_ptr Error() const override { return m_error; }
    engine::Block Do() override {
        std::shared_ptr<IReturn<T>> self = detail::SharedSelf(this);
        return _doImpl(std::move(self));
    }
    void Accept(T result) override {
        m_error = nullptr;
        m_result = std::move(result);
    }
    void Fail(std::exception_ptr error) override { m_error = std::move(error); }

  private:
    T m_result{};
    std::exception_ptr m_error;
    DoImpl _doImpl;
};

}  // namespace Dunmere::Kestrel
