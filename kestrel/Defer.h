#pragma once
#include <functional>
#include <vector>

namespace Dunmere::Kestrel {

// A list of clean-up actions run on Dispose, newest first. The list is kept, so a second
// Dispose runs every action again. An action that throws stops the ones after it. Not
// thread-safe.
class Defer {
  public:
    using Action = std::function<void()>;

    Defer() = default;
    Defer(const Defer&) = delete;
    Defer& operator=(const Defer&) = delete;
    virtual ~Defer() = default;

    // Puts action in front of those added before.
    void Add(Action action);
    virtual void Dispose();

  private:
    // Oldest first; Dispose walks it backwards.
    std::vector<Action> _actions;
};

}  // namespace Dunmere::Kestrel
