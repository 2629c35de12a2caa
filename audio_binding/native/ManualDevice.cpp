// ManualDevice.cpp - the frame-count clock of the manual device.
#include "ManualDevice.h"

#include "Constants.h"

namespace oboevale {

DeviceTime ManualDevice::AfterBurst(int32_t frames, int32_t sampleRate) {
    int64_t total = m_frames.fetch_add(frames) + frames;
    int64_t nanos = total * kNanosPerSecond / (sampleRate > 0 ? sampleRate : 1);
    return DeviceTime{nanos, nanos};
}

}  // namespace oboevale
