#pragma once
#include <cstdint>

namespace Oboe::Stream {

// The stream layer's side of the native boundary: the entry points that serve as create and
// delete functions of native instances, and the three reverse callbacks that the native library
// calls on its threads once OboeManager::Initialize has registered them. While the library is
// missing the entry points do nothing and answer null.
class PInvoke {
  public:
    static void* O_AudioStreamBuilder_new();
    static void O_AudioStreamBuilder_delete(void* builder);
    static void O_AudioStream_delete(void* stream);
    static void* O_AudioStreamCallbackBackend_new();
    static void O_AudioStreamCallbackBackend_delete(void* backend);

    // Reverse callbacks: the first value finds the callback object, the second the stream
    // object (none when it is not a live stream). The data callback answers the handler's
    // DataCallbackResult; with no live callback object, or when the handler throws (the error
    // is logged), it answers Stop. Error callbacks without a live callback object do nothing.
    // Audio thread (data) and a library thread (errors).
    static int32_t OnAudioDataCallback(void* callbackInstanceGCH, void* audioStreamGCH,
                                       void* dataArray, int32_t numFrames);
    static void OnErrorBeforeCloseCallback(void* callbackInstanceGCH, void* audioStreamGCH,
                                           int32_t result);
    static void OnErrorAfterCloseCallback(void* callbackInstanceGCH, void* audioStreamGCH,
                                          int32_t result);
};

}  // namespace Oboe::Stream
