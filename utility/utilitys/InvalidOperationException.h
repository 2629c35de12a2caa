#pragma once
#include <stdexcept>

namespace QuillbeamGames {

// An operation called in a state that does not allow it (popping an empty stack and the like).
class InvalidOperationException : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

}  // namespace QuillbeamGames
