/*
 * Estimates the current time stamp without reading the clock on each request. One clock reading is
 * paired with the floored game time of that moment, and later requests add the whole game seconds
 * passed since. Both values are static, so all callers share one reference; coarser units are
 * floored down from the result.
 */
#include "utility/components/globaltimer/TimeStampHelper.h"

#include <cmath>
#include <stdexcept>

#include "engine/Engine.h"
#include "utility/utilitys/Utility.h"

namespace QuillbeamGames {

namespace {
int FlooredGameTime() {
    return static_cast<int>(std::floor(engine::Engine::Current().time()));
}
// One unit step, divided in single precision as the stamps always were.
int FloorDiv(int value, float by) {
    return static_cast<int>(std::floor(static_cast<float>(value) / by));
}
}  // namespace

void TimeStampHelper::RefreshTimeStampReference() {
    s_firstTimeStamp = Utility::GetTimeStamp();
    s_firstEngineTime = FlooredGameTime();
}

int TimeStampHelper::RoughTimeStamp() {
    if (s_firstTimeStamp == 0) RefreshTimeStampReference();
    // A reading of 1000 taken at game time 12.7 stores 12; at game time 15.2 the result is 1000 +
    // 15 - 12 = 1003.
    return s_firstTimeStamp + FlooredGameTime() - s_firstEngineTime;
}

int TimeStampHelper::GetRoughTimeStamp(TimeStampUnit unit) {
    const int seconds = RoughTimeStamp();
    switch (unit) {
        case TimeStampUnit::Second:
            return seconds;
        case TimeStampUnit::Minute:
            return FloorDiv(seconds, 60.0f);
        case TimeStampUnit::Hour:
            // 7325 seconds become 122 whole minutes, then 2 whole hours.
            return FloorDiv(FloorDiv(seconds, 60.0f), 60.0f);
        case TimeStampUnit::Day:
            return FloorDiv(FloorDiv(FloorDiv(seconds, 60.0f), 60.0f), 24.0f);
    }
    throw std::invalid_argument("Invalid TimeStampUnit");
}

void TimeStampHelper::ResetForTests() {
    s_firstTimeStamp = 0;
    s_firstEngineTime = 0;
}

}  // namespace QuillbeamGames
