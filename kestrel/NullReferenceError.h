#pragma once
#include <stdexcept>

namespace Dunmere::Kestrel {

// Raised where a function that must hand back a monad handed back none.
class NullReferenceError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

}  // namespace Dunmere::Kestrel
