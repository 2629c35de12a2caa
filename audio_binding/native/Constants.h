// Constants.h - the 32-bit values that cross liboboevale's C interface (results, states,
// settings) and the library's own defaults. Internal to the library.
#pragma once
#include <cstdint>

namespace oboevale {

// Results of stream calls; every negative value is an error.
enum class Result : int32_t {
    OK = 0,
    ErrorBase = -900,
    ErrorDisconnected = -899,
    ErrorIllegalArgument = -898,
    ErrorInternal = -896,
    ErrorInvalidState = -895,
    ErrorInvalidHandle = -892,
    ErrorUnimplemented = -890,
    ErrorUnavailable = -889,
    ErrorNoFreeHandles = -888,
    ErrorNoMemory = -887,
    ErrorNull = -886,
    ErrorTimeout = -885,
    ErrorWouldBlock = -884,
    ErrorInvalidFormat = -883,
    ErrorOutOfRange = -882,
    ErrorNoService = -881,
    ErrorInvalidRate = -880,
    ErrorClosed = -869,
};

enum class StreamState : int32_t {
    Uninitialized = 0,
    Unknown = 1,
    Open = 2,
    Starting = 3,
    Started = 4,
    Pausing = 5,
    Paused = 6,
    Flushing = 7,
    Flushed = 8,
    Stopping = 9,
    Stopped = 10,
    Closing = 11,
    Closed = 12,
    Disconnected = 13,
};

enum class Direction : int32_t { Output = 0, Input = 1 };
enum class AudioFormat : int32_t { Invalid = -1, Unspecified = 0, I16 = 1, Float = 2 };
enum class DataCallbackResult : int32_t { Continue = 0, Stop = 1 };
enum class SharingMode : int32_t { Exclusive = 0, Shared = 1 };
enum class PerformanceMode : int32_t { None = 10, PowerSaving = 11, LowLatency = 12 };
enum class AudioApi : int32_t { Unspecified = 0, OpenSLES = 1, AAudio = 2 };
enum class ClockId : int32_t { Realtime = 0, Monotonic = 1 };

constexpr int32_t kUnspecified = 0;
constexpr int32_t kSessionIdNone = -1;
constexpr int32_t kSessionIdAllocate = 0;
constexpr int32_t kUsageMedia = 1;
constexpr int32_t kContentTypeMusic = 2;
constexpr int32_t kInputPresetVoiceRecognition = 6;
constexpr int32_t kSrcQualityNone = 0;

// Defaults of the software devices.
constexpr int32_t kDefaultSampleRate = 48000;
constexpr int32_t kMinSampleRate = 8000;
constexpr int32_t kMaxSampleRate = 192000;
constexpr int32_t kMaxChannelCount = 8;
constexpr int32_t kDefaultOutputChannels = 2;
constexpr int32_t kDefaultInputChannels = 1;
// Device ids reported when a stream asks for none.
constexpr int32_t kOutputDeviceId = 1;
constexpr int32_t kInputDeviceId = 2;
// Default capacity of a stream's buffer, in bursts.
constexpr int32_t kDefaultCapacityBursts = 8;
// Largest buffer of a stream, in seconds of audio.
constexpr int32_t kMaxBufferSeconds = 10;
// Default buffer size of a stream, in bursts (double buffering).
constexpr int32_t kDefaultBufferBursts = 2;

constexpr int64_t kNanosPerSecond = 1000000000;

// Message buffer sizes of the creation calls, NUL included.
constexpr int32_t kSourceMessageBytes = 300;
constexpr int32_t kRecorderMessageBytes = 3000;

// "ErrorInvalidRate" for -880; "Result(<n>)" for a value without a name.
const char* ResultName(Result result);
const char* PerformanceModeName(int32_t mode);
const char* SharingModeName(int32_t mode);
const char* AudioApiName(int32_t api);
const char* FormatName(int32_t format);

inline int32_t ToInt(Result r) {
    return static_cast<int32_t>(r);
}

}  // namespace oboevale
