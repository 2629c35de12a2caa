#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace QuillbeamGames {

// The global host of fire-and-forget engine routines (text animations, fly-to effects, waits).
// Found or created like a scene singleton; once the host has been destroyed it stays gone for
// the rest of the process: Instance() then warns and returns nullptr.
class RoutineManager : public engine::Behaviour {
  public:
    // Main thread while the host is missing (it searches the scenes); any thread once it exists.
    static RoutineManager* Instance();

    // An eased tween from 0 to 1 over `duration` seconds (ease style number `easeType`) run on
    // this host, reporting each value to `progressAction`. Yield the handle to wait for it.
    std::shared_ptr<engine::Routine> ProgressionTask(float duration,
                                                     std::function<void(float)> progressAction,
                                                     int easeType);

    // Forgets the host and clears the destroyed flag. Test fixtures call it.
    static void ResetForTests();

  protected:
    void OnDestroy() override;

  private:
    static inline engine::Handle<RoutineManager> s_instance;
    static inline std::recursive_mutex s_lock;
    static inline std::atomic<bool> s_applicationIsQuitting{false};
};

}  // namespace QuillbeamGames
