#pragma once
#include <exception>
#include <stdexcept>
#include <vector>

namespace Dunmere::Kestrel {

// One error that carries several, in order: the failures of every member of a first-of group in
// which no member counted.
class AggregateError : public std::runtime_error {
  public:
    explicit AggregateError(std::vector<std::exception_ptr> innerErrors);

    const std::vector<std::exception_ptr>& InnerErrors() const { return m_innerErrors; }

  private:
    std::vector<std::exception_ptr> m_innerErrors;
};

}  // namespace Dunmere::Kestrel
