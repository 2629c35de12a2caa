// StreamSettings.cpp - validation and resolution of asked settings by the software device.
#include "StreamSettings.h"

#include <algorithm>
#include <atomic>

namespace oboevale {

namespace {

// Shared by the whole process and atomic, so that streams opening on different threads draw
// different ids.
std::atomic<int32_t> g_nextSessionId{1};

// Works in 64 bits because value + step - 1 can exceed an int32_t; the result is then capped at
// INT32_MAX / 2. With value 500 and step 96, 595 / 96 gives 6, so the answer is 576. step must be
// positive.
int32_t RoundUpTo(int32_t value, int32_t step) {
    int64_t rounded = (static_cast<int64_t>(value) + step - 1) / step * step;
    return static_cast<int32_t>(std::min<int64_t>(rounded, INT32_MAX / 2));
}

bool OneOf(int32_t value, std::initializer_list<int32_t> allowed) {
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

}  // namespace

// Integer division drops the remainder: 44100 Hz in low latency gives 44100 / 500 = 88 frames. The
// lower bound of 1 matters because ResolveSettings divides by the burst.
int32_t BurstFramesFor(int32_t performanceMode, int32_t sampleRate) {
    int32_t perSecond = 100;  // 10 ms
    if (performanceMode == static_cast<int32_t>(PerformanceMode::LowLatency)) perSecond = 500;
    if (performanceMode == static_cast<int32_t>(PerformanceMode::PowerSaving)) perSecond = 50;
    return std::max(1, sampleRate / perSecond);
}

// Works on a copy and writes *resolved only at the end, so a refusal leaves the caller's object as
// it was. The checks run in order, and the first that fails decides the error.
Result ResolveSettings(const StreamSettings& asked, int32_t bufferSizeFrames,
                       ResolvedSettings* resolved) {
    StreamSettings s = asked;
    if (!OneOf(s.direction, {0, 1})) return Result::ErrorIllegalArgument;
    if (!OneOf(s.sharingMode, {0, 1})) return Result::ErrorIllegalArgument;
    if (!OneOf(s.performanceMode, {10, 11, 12})) return Result::ErrorIllegalArgument;
    if (!OneOf(s.audioApi, {0, 1, 2})) return Result::ErrorIllegalArgument;
    // Zero passes here because it means unspecified; only negative values are refused.
    if (s.framesPerCallback < 0 || s.bufferCapacityInFrames < 0 || s.deviceId < 0)
        return Result::ErrorIllegalArgument;
    if (!OneOf(s.format, {0, 1, 2})) return Result::ErrorInvalidFormat;
    if (s.channelCount < 0 || s.channelCount > kMaxChannelCount) return Result::ErrorOutOfRange;
    if (s.sampleRate != kUnspecified &&
        (s.sampleRate < kMinSampleRate || s.sampleRate > kMaxSampleRate))
        return Result::ErrorInvalidRate;

    bool output = s.direction == static_cast<int32_t>(Direction::Output);
    if (s.channelCount == kUnspecified)
        s.channelCount = output ? kDefaultOutputChannels : kDefaultInputChannels;
    if (s.sampleRate == kUnspecified) s.sampleRate = kDefaultSampleRate;
    if (s.format == static_cast<int32_t>(AudioFormat::Unspecified))
        s.format = static_cast<int32_t>(AudioFormat::Float);
    if (s.audioApi == static_cast<int32_t>(AudioApi::Unspecified))
        s.audioApi = static_cast<int32_t>(AudioApi::AAudio);
    if (s.deviceId == kUnspecified) s.deviceId = output ? kOutputDeviceId : kInputDeviceId;
    if (s.sessionId == kSessionIdAllocate) s.sessionId = AllocateSessionId();

    // Has to follow the sample rate default: against an unspecified rate of 0, every positive
    // callback size would be refused.
    if (s.framesPerCallback > s.sampleRate) return Result::ErrorOutOfRange;
    // A callback size that was asked for becomes the burst itself, so the sizes below are rounded
    // to whole callbacks.
    int32_t burst = s.framesPerCallback > 0 ? s.framesPerCallback
                                            : BurstFramesFor(s.performanceMode, s.sampleRate);
    int32_t size =
        bufferSizeFrames > 0 ? RoundUpTo(bufferSizeFrames, burst) : burst * kDefaultBufferBursts;
    int32_t capacity = s.bufferCapacityInFrames > 0
                           ? RoundUpTo(std::max(s.bufferCapacityInFrames, burst), burst)
                           : burst * kDefaultCapacityBursts;
    // The software device holds at most kMaxBufferSeconds of audio, in whole bursts.
    int32_t most = std::max(burst, s.sampleRate * kMaxBufferSeconds / burst * burst);
    // The order matters: capacity first grows to hold size and is then cut to the device's limit,
    // and only after that is size cut to the final capacity. Size therefore never ends above
    // capacity.
    capacity = std::min(std::max(capacity, size), most);
    size = std::min(size, capacity);
    s.bufferCapacityInFrames = capacity;

    resolved->settings = s;
    resolved->framesPerBurst = burst;
    // Format can no longer be Unspecified here, so 4 bytes covers the Float default too. A stereo
    // Float frame takes 8 bytes.
    resolved->bytesPerSample = s.format == static_cast<int32_t>(AudioFormat::I16) ? 2 : 4;
    resolved->bytesPerFrame = resolved->bytesPerSample * s.channelCount;
    resolved->bufferSizeInFrames = size;
    return Result::OK;
}

int32_t AllocateSessionId() {
    return g_nextSessionId.fetch_add(1);
}

// Ids handed out earlier can come up again after this; the test reset calls it after destroying
// all handles.
void ResetSessionIds() {
    g_nextSessionId.store(1);
}

}  // namespace oboevale
