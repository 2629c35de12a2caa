#pragma once
#include <cstdint>

#include "engine/DataAsset.h"

namespace QuillbeamGames {

// Settings of the timer service, loaded from the resource "GlobalTimerSetting"; a missing asset
// means these defaults.
class GlobalTimerSetting : public engine::DataAsset {
  public:
    enum class RefreshTimeMethod : int32_t {
        SystemDateTime = 0,  // read the clock every frame
        FrameDelta = 1,      // advance the stamp by the frame delta between readings
    };

    // Seconds of accumulated (scaled) frame delta after which the clock is read again.
    int RegulateRateIfDelta = 60;
    RefreshTimeMethod refreshTimeMethod = RefreshTimeMethod::FrameDelta;
};

}  // namespace QuillbeamGames
