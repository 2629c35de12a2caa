/*
 * Keeps one clock for the process in a function-local static, built as a SystemClock on first use.
 */
#include "engine/WallClock.h"

#include <mutex>

#include "engine/SystemClock.h"

namespace engine {

namespace {
std::mutex g_clockMutex;
// Hands out the slot itself, so callers hold g_clockMutex while they touch it.
std::shared_ptr<IClock>& ClockSlot() {
    static std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
    return clock;
}
}  // namespace

const IClock& WallClock::Current() {
    std::lock_guard lock(g_clockMutex);
    return *ClockSlot();
}

void WallClock::Set(std::shared_ptr<IClock> clock) {
    std::lock_guard lock(g_clockMutex);
    ClockSlot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

}  // namespace engine
