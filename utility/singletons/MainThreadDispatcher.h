#pragma once
#include <deque>
#include <functional>
#include <mutex>

#include "engine/Block.h"
#include "utility/singletons/SceneSingleton.h"

namespace QuillbeamGames {

// The queue through which other threads hand work to the main thread. Enqueue may be called
// from any thread; every frame the dispatcher drains the queue on the main thread, running each
// queued action as the first step of an engine routine, in queue order. Work queued before the
// drain, or during it by drained actions on the main thread, runs in that frame. After its own
// queue it runs what the engine's outside services left in engine::MainThreadHandoff.
//
// The queue is process-wide and shared by every dispatcher; whichever dispatcher drains first
// runs it. The queue's lock is held for the whole drain, so an Enqueue from another thread
// blocks until the drain is over.
//
// Instance() must first be called on the main thread (it may create the component); code that
// enqueues from other threads relies on it existing already. The game asks for it at start-up.
class MainThreadDispatcher : public SceneSingleton<MainThreadDispatcher> {
  public:
    // Queues an action; it runs inside the next drain, as a routine step of this dispatcher.
    void Enqueue(std::function<void()> action);
    // Queues a routine to be started on this dispatcher in the next drain (on the draining
    // dispatcher when this one has been destroyed by then).
    void Enqueue(engine::Block routine);

    // Number of queued actions not yet drained.
    static size_t PendingCount();
    // Empties the queue. Test fixtures call it.
    static void ResetForTests();

  protected:
    void Update() override;

  private:
    static engine::Block ActionWrapper(std::function<void()> action);
    // A queued start; it receives the dispatcher that drains it.
    using QueuedAction = std::function<void(MainThreadDispatcher* drainer)>;
    static std::deque<QueuedAction>& Queue();
    // Recursive: actions drained on the main thread may enqueue more work.
    static std::recursive_mutex& QueueLock();
};

}  // namespace QuillbeamGames
