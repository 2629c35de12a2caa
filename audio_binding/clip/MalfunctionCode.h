#pragma once
#include <cstdint>

namespace Oboe::Clip {

// Why an object of the clip layer does not work. Also the answer of AddAudioPlayer.
enum class MalfunctionCode : int32_t {
    Functional = 0,            // working; the success answer of AddAudioPlayer
    PlatformIsNotAndroid = 1,  // made on another platform: no native object exists
    ErrorOnCreating = 2,       // the native object could not be made (or the source is not working)
    Disposed = 3,              // Dispose has run
    FrequencyNotMatch = 4,     // AddAudioPlayer only: the clip's rate is not the source's
};

// Stream settings, with the values the native library takes.
enum class PerformanceMode : int32_t { None = 10, PowerSaving = 11, LowLatency = 12 };
enum class SharingMode : int32_t { Exclusive = 0, Shared = 1 };
enum class AudioApi : int32_t { Unspecified = 0, OpenSLES = 1, AAudio = 2 };

}  // namespace Oboe::Clip
