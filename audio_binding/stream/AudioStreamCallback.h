#pragma once
#include "audio_binding/stream/Enums.h"
#include "audio_binding/stream/GCHandle.h"
#include "audio_binding/stream/NativeInstance.h"

namespace Oboe::Stream {

class AudioStream;

// The base of a stream's data and error handlers. Its native object is a callback backend of the
// library; a builder's SetCallback hands it to the streams it opens. Derive and override the
// handlers; they run on the library's threads (data on the real-time audio thread), while the
// main thread may use the same objects: they take no lock, so share state with care.
// Dispose only once every stream using it is closed (a stream's Dispose disposes its callback);
// destroying an undisposed callback disposes it, which must not happen while a handler runs.
class AudioStreamCallback : public NativeInstance {
  public:
    AudioStreamCallback();
    ~AudioStreamCallback() override;

    void Dispose() override;

    // Fill (output) or read (input) numFrames frames at dataArray, in the stream's format;
    // audioStream is null when the stream is not known. Continue by default.
    virtual DataCallbackResult OnAudioData(AudioStream* audioStream, void* dataArray,
                                           int numFrames);
    virtual void OnErrorBeforeClose(AudioStream* audioStream, Result result);
    virtual void OnErrorAfterClose(AudioStream* audioStream, Result result);

    // The value the native backend hands back to find this object.
    void* HandleValue() const { return gcHandle.Value(); }

  protected:
    GCHandle gcHandle;
};

}  // namespace Oboe::Stream
