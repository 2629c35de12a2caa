// StreamSettings.h - the settings of a stream: as a builder collects them (0 = unspecified)
// and as the software device resolves them when the stream opens.
#pragma once
#include <cstdint>

#include "Constants.h"

namespace oboevale {

struct StreamSettings {
    int32_t channelCount = kUnspecified;
    int32_t direction = static_cast<int32_t>(Direction::Output);
    int32_t sampleRate = kUnspecified;
    int32_t framesPerCallback = kUnspecified;
    int32_t format = static_cast<int32_t>(AudioFormat::Unspecified);
    int32_t bufferCapacityInFrames = kUnspecified;
    int32_t sharingMode = static_cast<int32_t>(SharingMode::Shared);
    int32_t performanceMode = static_cast<int32_t>(PerformanceMode::None);
    int32_t usage = kUsageMedia;
    int32_t contentType = kContentTypeMusic;
    int32_t inputPreset = kInputPresetVoiceRecognition;
    int32_t sessionId = kSessionIdNone;
    int32_t deviceId = kUnspecified;
    bool channelConversionAllowed = false;
    bool formatConversionAllowed = false;
    int32_t sampleRateConversionQuality = kSrcQualityNone;
    int32_t audioApi = static_cast<int32_t>(AudioApi::Unspecified);
};

// What an open stream works with. Sizes are frames.
struct ResolvedSettings {
    StreamSettings settings;  // every unspecified value replaced by the device's choice
    int32_t framesPerBurst = 0;
    int32_t bytesPerSample = 0;
    int32_t bytesPerFrame = 0;
    int32_t bufferSizeInFrames = 0;

    bool IsOutput() const { return settings.direction == static_cast<int32_t>(Direction::Output); }
};

// Checks the asked settings and fills in the device's choices. bufferSizeFrames, when
// positive, is the buffer size asked (rounded up to whole bursts, capacity grown to hold it);
// otherwise the buffer is two bursts. Answers OK or the reason the device refuses.
Result ResolveSettings(const StreamSettings& asked, int32_t bufferSizeFrames,
                       ResolvedSettings* resolved);

// The device's burst for a performance mode: 2 ms low latency, 10 ms none, 20 ms power saving.
int32_t BurstFramesFor(int32_t performanceMode, int32_t sampleRate);

// A new session id for streams that ask for one; starts again at 1 after a reset.
int32_t AllocateSessionId();
void ResetSessionIds();

}  // namespace oboevale
