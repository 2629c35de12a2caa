/*
 * Names the int32_t codes that cross the native boundary, so that a plain cast converts them:
 * PInvoke casts an incoming error code to Result and a handler's answer back to a number. The
 * numbers are therefore part of the interface and must not be renumbered.
 */
#pragma once
#include <cstdint>

namespace Oboe::Stream {

// Settings and results of the stream layer, with the values the native library uses.

enum class Result : int32_t {
    // The only value that is not negative. Failures run from -900 to -869 with gaps (-897, -894,
    // -893, -891); a cast keeps a code from a gap as an unnamed value, so a switch needs a
    // default.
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
    Reserved1 = -879,
    Reserved2 = -878,
    Reserved3 = -877,
    Reserved4 = -876,
    Reserved5 = -875,
    Reserved6 = -874,
    Reserved7 = -873,
    Reserved8 = -872,
    Reserved9 = -871,
    Reserved10 = -870,
    ErrorClosed = -869,
};

// Most work comes in pairs, the passing state before the settled one, as in Starting 3 and Started
// 4. Disconnected (13) lies above Closed (12), so don't compare states by order.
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

// A zero-initialised value is Unspecified, not Invalid.
enum class AudioFormat : int32_t { Invalid = -1, Unspecified = 0, I16 = 1, Float = 2 };

// The answer of a data callback: go on, or stop the stream.
enum class DataCallbackResult : int32_t { Continue = 0, Stop = 1 };

// Zero is Exclusive, so a zero-initialised value does not mean Shared.
enum class SharingMode : int32_t { Exclusive = 0, Shared = 1 };

// No mode is 0, so a zero-initialised value names none of them.
enum class PerformanceMode : int32_t { None = 10, PowerSaving = 11, LowLatency = 12 };

enum class AudioApi : int32_t { Unspecified = 0, OpenSLES = 1, AAudio = 2 };

enum class SampleRateConversionQuality : int32_t {
    None = 0,
    Fastest = 1,
    Low = 2,
    Medium = 3,
    High = 4,
    Best = 5
};

// The numbers skip 7 to 9 and 15, so a loop from Media to Assistant would meet unnamed values.
enum class Usage : int32_t {
    Media = 1,
    VoiceCommunication = 2,
    VoiceCommunicationSignalling = 3,
    Alarm = 4,
    Notification = 5,
    NotificationRingtone = 6,
    NotificationEvent = 10,
    AssistanceAccessibility = 11,
    AssistanceNavigationGuidance = 12,
    AssistanceSonification = 13,
    Game = 14,
    Assistant = 16,
};

enum class ContentType : int32_t { Speech = 1, Music = 2, Movie = 3, Sonification = 4 };

enum class InputPreset : int32_t {
    Generic = 1,
    Camcorder = 5,
    VoiceRecognition = 6,
    VoiceCommunication = 7,
    Unprocessed = 9,
    VoicePerformance = 10,
};

// Zero asks for a session id; to have none, None must be set explicitly.
enum class SessionId : int32_t { None = -1, Allocate = 0 };

// The value is the count itself, so Stereo casts to 2 samples per frame.
enum class ChannelCount : int32_t { Unspecified = 0, Mono = 1, Stereo = 2 };

// POSIX clock ids.
enum class ClockId : int32_t { Realtime = 0, Monotonic = 1 };

// The kind of runtime the native library calls back into.
enum class ScriptBackend : int32_t { JitRuntime = 1, AotRuntime = 2 };

}  // namespace Oboe::Stream
