#pragma once
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Block.h"
#include "engine/BlockStack.h"

namespace ViewSystem {

// The handle of one routine in a runner; handles compare by identity.
class MicroRoutine {
  public:
    explicit MicroRoutine(engine::Block routine) : ie(std::move(routine)) {}
    // Nothing to release: the runner drops the routine when it ends or is removed.
    void Dispose() {}

    // The routine with the blocks it nested.
    engine::BlockStack ie;
};

using MicroRoutineHandle = std::shared_ptr<MicroRoutine>;

// The page framework's runner of element runs and tweens. A routine's first step runs inside
// AddRoutine; every later step runs in Step, which the page controller calls once per frame
// after every component's update. A step advances the routine as every runner of blocks does: a
// yielded block runs nested, to its end, and any other yielded value means "next frame". Main
// thread only.
class MicroRoutineRunner {
  public:
    using ExceptionCallback = std::function<void(std::exception_ptr)>;

    explicit MicroRoutineRunner(ExceptionCallback unhandledExceptionCallback);

    // Runs the first step now. A routine that ends in it is not added (nullptr). An exception
    // of that first step reaches the caller.
    MicroRoutineHandle AddRoutine(engine::Block routine);
    // During a pass the removal waits for the pass's end; otherwise it is immediate. A handle
    // that is not in the list is ignored.
    void RemoveRoutine(const MicroRoutineHandle& routine);
    // One pass over the routines (see the class comment).
    void Step();

    bool IsEmpty() const { return routines.empty(); }
    bool IsRunning() const { return running; }
    size_t Count() const { return routines.size(); }

  private:
    std::vector<MicroRoutineHandle> routines;
    ExceptionCallback unhandledExceptionCallback;
    bool running = false;
    std::deque<MicroRoutineHandle> removeQueue;
};

}  // namespace ViewSystem
