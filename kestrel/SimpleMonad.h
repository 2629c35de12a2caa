#pragma once
#include <exception>

#include "engine/Object.h"
#include "kestrel/IMonad.h"
#include "kestrel/Tasklet.h"

namespace Dunmere::Kestrel {

// An outcome known in advance: it holds its result or error from construction on, and its block
// is the shared empty block, which ends in the step that starts it.
template <class T>
class SimpleMonad : public engine::Object, public IMonad<T> {
  public:
    explicit SimpleMonad(T result) : m_result(std::move(result)) {}
    explicit SimpleMonad(std::exception_ptr error) : m_error(std::move(error)) {}

    const T& Result() const override { return m_result; }
    std::exception_ptr Error() const override { return m_error; }
    engine::Block Do() override { return Tasklet::Empty(); }

  private:
    T m_result{};
    std::exception_ptr m_error;
};

}  // namespace Dunmere::Kestrel
