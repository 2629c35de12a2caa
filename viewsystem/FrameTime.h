#pragma once
// Time that the page framework's runs and tweens count: the timer service's frame delta
// (scaled seconds), the same the value tweens read.
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/utilitys/EaseUtilityTo.h"

namespace ViewSystem {
inline float FrameDelta() {
    return QuillbeamGames::GlobalTimer::deltaTime();
}
}  // namespace ViewSystem
