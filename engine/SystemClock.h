#pragma once
#include <cstdint>

#include "engine/IClock.h"

namespace engine {

// The device clock.
class SystemClock : public IClock {
  public:
    int64_t NowUnixMillis() const override;
    int32_t LocalOffsetSeconds() const override;
};

}  // namespace engine
