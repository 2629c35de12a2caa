#pragma once
#include <memory>

#include "audio_binding/stream/AudioStreamBase.h"

namespace Oboe::Stream {

class AudioStream;

// Collects the settings of a stream and opens it. The builder stays usable after opening and
// is disposed by its owner; the streams it opens take over its callback. Main thread.
class AudioStreamBuilder final : public AudioStreamBase {
  public:
    AudioStreamBuilder();

    static bool IsAAudioSupported();
    static bool IsAAudioRecommended();
    bool WillUseAAudio() const;

    void SetChannelCount(int value);
    void SetDirection(Stream::Direction value);
    void SetSampleRate(int value);
    void SetFramesPerCallback(int value);
    void SetFormat(AudioFormat value);
    void SetBufferCapacityInFrames(int value);
    void SetSharingMode(Stream::SharingMode value);
    void SetPerformanceMode(Stream::PerformanceMode value);
    void SetUsage(Stream::Usage value);
    void SetContentType(Stream::ContentType value);
    void SetInputPreset(Stream::InputPreset value);
    void SetSessionId(Stream::SessionId value);
    void SetDeviceId(int value);
    void SetChannelConversionAllowed(bool value);
    void SetFormatConversionAllowed(bool value);
    void SetSampleRateConversionQuality(Stream::SampleRateConversionQuality value);
    void SetAudioApi(Stream::AudioApi value);
    // The handlers of the streams opened afterwards; the callback must outlive them.
    void SetCallback(AudioStreamCallback& callback);
    Stream::AudioApi AudioApi() const override;

    // Opens a stream with the settings: on OK audioStream is the new stream, otherwise null.
    // Answers the native result (ErrorUnavailable while the library is missing).
    Result OpenStream(std::shared_ptr<AudioStream>& audioStream);
};

}  // namespace Oboe::Stream
