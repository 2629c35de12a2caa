#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "audio_binding/stream/AudioStreamBase.h"
#include "audio_binding/stream/Constants.h"
#include "audio_binding/stream/FrameTimestamp.h"
#include "audio_binding/stream/GCHandle.h"
#include "audio_binding/stream/ResultWithValue.h"

namespace Oboe::Stream {

// One open native stream (made by AudioStreamBuilder::OpenStream). It keeps itself alive through
// a strong handle, whose value the native stream hands back to the callbacks, until Dispose:
// Close the stream, then Dispose it (which also disposes its callback). Every value is the
// native library's; a missing library answers ErrorUnavailable (or 0). Time-outs are
// nanoseconds. The blocking calls hold the calling thread up to their time-out.
class AudioStream final : public AudioStreamBase {
  public:
    // Takes over a native stream handle (OpenStream's).
    static std::shared_ptr<AudioStream> Adopt(void* nativeStream);

    Result Close();
    Result Start(int64_t timeoutNanoseconds = Constants::DefaultTimeoutNanos);
    Result Pause(int64_t timeoutNanoseconds = Constants::DefaultTimeoutNanos);
    Result Flush(int64_t timeoutNanoseconds = Constants::DefaultTimeoutNanos);
    Result Stop(int64_t timeoutNanoseconds = Constants::DefaultTimeoutNanos);
    // The same without waiting (time-out 0).
    Result RequestStart();
    Result RequestPause();
    Result RequestFlush();
    Result RequestStop();
    StreamState State() const;

    ResultWithValue<int> SetBufferSizeInFrames(int requestedFrames);
    ResultWithValue<int> GetXRunCount() const;
    bool IsXRunCountSupported() const;
    int FramesPerBurst() const;
    int BytesPerFrame() const;
    int BytesPerSample() const;
    int64_t FramesWritten() const;
    int64_t FramesRead() const;
    ResultWithValue<double> CalculateLatencyMillis() const;
    ResultWithValue<FrameTimestamp> GetTimeStamp(ClockId clockid) const;

    // Writes frames × ChannelCount interleaved floats from data; answers the frames written.
    // Data shorter than that (or a negative frame count) is refused with ErrorIllegalArgument.
    ResultWithValue<int> Write(std::span<const float> data, int frames, int64_t timeoutNanoseconds);
    // Reads into data; all frames × ChannelCount floats are overwritten, the first value ×
    // ChannelCount are fresh. Refused like Write.
    ResultWithValue<int> Read(std::span<float> data, int frames, int64_t timeoutNanoseconds);

    Stream::AudioApi AudioApi() const override;
    bool UsesAAudio() const { return AudioApi() == Stream::AudioApi::AAudio; }
    void LaunchStopThread();
    ResultWithValue<int> GetAvailableFrames() const;
    ResultWithValue<int> WaitForAvailableFrames(int numFrames, int64_t timeoutNanoseconds);

    // Frees the strong handle, disposes the callback (when there is one) and deletes the native
    // stream. A second call does nothing.
    void Dispose() override;

    void* HandleValue() const { return managedGCHandle.Value(); }

  private:
    explicit AudioStream(void* nativeStream);
    GCHandle managedGCHandle;
};

}  // namespace Oboe::Stream
