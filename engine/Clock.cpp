/*
 * Reads the time and the local offset from the operating system, and keeps the replaceable
 * process-wide clock in one mutex-guarded slot.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {

int64_t SystemClock::NowUnixMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int32_t SystemClock::LocalOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The offset of the present moment, daylight saving included: two hours ahead of UTC gives
    // 7200.
    return static_cast<int32_t>(local.tm_gmtoff);
}

namespace {
std::mutex g_clockMutex;
std::shared_ptr<IClock>& ClockSlot() {
    // Built on first use, so a caller running during static initialisation already finds a clock.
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
