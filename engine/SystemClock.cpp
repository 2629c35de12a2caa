/*
 * Reads the system's wall clock, which can jump when the time is set, and the local zone's current
 * offset from UTC.
 */
#include "engine/SystemClock.h"

#include <chrono>
#include <ctime>

namespace engine {

int64_t SystemClock::NowUnixMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Positive east of UTC: two hours ahead gives 7200.
int32_t SystemClock::LocalOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int32_t>(local.tm_gmtoff);
}

}  // namespace engine
