#pragma once
#include <cstddef>
#include <functional>

namespace engine {

// Where the outside services' workers leave their answers for the main thread. Post may be
// called from any thread; the main thread runs what was posted, in order, when it drains the
// queue: the utility layer's MainThreadDispatcher does so every frame, and tests call
// RunPending themselves. Actions posted while a drain runs wait for the next one.
class MainThreadHandoff {
  public:
    static void Post(std::function<void()> action);
    // Runs the actions posted so far; returns how many ran. Main thread.
    static size_t RunPending();
    static size_t PendingCount();
    // Drops what is queued (test fixtures).
    static void Reset();
};

}  // namespace engine
