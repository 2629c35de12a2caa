#pragma once
#include <stdexcept>
#include <string>

namespace QuillbeamGames {

// Thrown when a reflection helper is asked for something the kind of member it was given cannot
// do (the type of a method, setting a property that has no setter).
class NotSupportedError : public std::logic_error {
  public:
    explicit NotSupportedError(const std::string& message) : std::logic_error(message) {}
};

// Thrown, without a message, where a reflection helper has no answer for the case at hand.
class NotImplementedError : public std::logic_error {
  public:
    NotImplementedError() : std::logic_error("") {}
};

}  // namespace QuillbeamGames
