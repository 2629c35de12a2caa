#pragma once
#include <cstdint>
#include <memory>

#include "engine/IClock.h"

namespace engine {

// The clock the process reads; replaceable, the system clock by default.
class WallClock {
  public:
    static const IClock& Current();
    static void Set(std::shared_ptr<IClock> clock);  // nullptr restores the system clock
    static int64_t NowUnixMillis() { return Current().NowUnixMillis(); }
    static int64_t NowUnixSeconds() { return Current().NowUnixMillis() / 1000; }
};

}  // namespace engine
