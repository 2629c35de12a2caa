#pragma once
#include <utility>

namespace Dunmere::Kestrel {

// One turn of a loop monad: the state to go on with, and whether the loop ends with it.
template <class T>
struct Loop {
    Loop() = default;
    Loop(T state, bool isBreak) : IsBreak(isBreak), State(std::move(state)) {}

    bool IsBreak = false;
    T State{};
};

// Makers of Loop values (the trailing underscore because the name is taken by the template).
class Loop_ {
  public:
    Loop_() = delete;
    template <class T>
    static Loop<T> Break(T state) {
        return Loop<T>(std::move(state), true);
    }
    template <class T>
    static Loop<T> Continue(T state) {
        return Loop<T>(std::move(state), false);
    }
};

}  // namespace Dunmere::Kestrel
