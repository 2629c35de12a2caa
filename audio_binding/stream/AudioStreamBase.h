#pragma once
#include "audio_binding/stream/Enums.h"
#include "audio_binding/stream/NativeInstance.h"

namespace Oboe::Stream {

class AudioStreamCallback;

// The settings of a stream as a builder holds them or as an open stream has them, read from the
// native object each time (0 or false while the library is missing). A boolean reads true only
// when the native value is 1.
class AudioStreamBase : public NativeInstance {
  public:
    int ChannelCount() const;
    Stream::Direction Direction() const;
    int SampleRate() const;
    int FramesPerCallback() const;
    Stream::AudioFormat Format() const;
    int BufferCapacityInFrames() const;
    Stream::SharingMode SharingMode() const;
    Stream::PerformanceMode PerformanceMode() const;
    Stream::Usage Usage() const;
    Stream::ContentType ContentType() const;
    Stream::InputPreset InputPreset() const;
    Stream::SessionId SessionId() const;
    int DeviceId() const;
    bool IsChannelConversionAllowed() const;
    bool IsFormatConversionAllowed() const;
    Stream::SampleRateConversionQuality SampleRateConversionQuality() const;
    int BufferSizeInFrames() const;
    virtual Stream::AudioApi AudioApi() const = 0;
    // The callback object of the builder or stream; null when there is none, or when the native
    // value finds no live callback object.
    AudioStreamCallback* Callback() const;

  protected:
    using NativeInstance::NativeInstance;
};

}  // namespace Oboe::Stream
