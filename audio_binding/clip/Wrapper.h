#pragma once
#include <cstdint>
#include <string>

namespace Oboe::Clip {

// The entry points of the native library (liboboevale) that the clip layer calls, one static
// function each, with the library's names and shapes: handles are opaque pointers (null for
// none), booleans 32-bit ints. The library is found by name on first use (Oboe::NativeLibrary).
// While it is missing every call does nothing and answers zero (null, false, 0.0), except the
// two creation calls, which answer ErrorUnavailable (-889) so that a missing library is never
// taken for a successful creation. Main thread.
class Wrapper {
  public:
    static constexpr int32_t kErrorUnavailable = -889;

    // Whether the native library is loaded (loading it on first use), and why not.
    static bool IsLoaded();
    static std::string LoadError();

    static void* OboeAudioSource_Ctor();
    static int32_t OboeAudioSource_Create(void* source, int32_t sampleRate, int32_t performanceMode,
                                          int32_t sharingMode, int32_t audioApi, char* message,
                                          int32_t bufferSize, int32_t rendererLimit);
    static void OboeAudioSource_Dtor(void* source);
    static void OboeAudioSource_AddRenderer(void* source, void* renderer);
    static void OboeAudioSource_RemoveRenderer(void* source, void* renderer);
    static int32_t OboeAudioSource_GetRendererCount(void* source);
    static double OboeAudioSource_CalculateLatencyMillis(void* source);
    static int32_t OboeAudioSource_EngageLatencyTuner(void* source);
    static void OboeAudioSource_DisengageLatencyTuner(void* source);

    static void* OboeAudioClip_Ctor();
    static void OboeAudioClip_Dtor(void* clip);
    static void OboeAudioClip_Alloc(void* clip, int32_t frames, int32_t channels);
    static int32_t OboeAudioClip_GetFrames(void* clip);
    static int32_t OboeAudioClip_GetChannels(void* clip);
    static float* OboeAudioClip_GetBuffer(void* clip);
    static void OboeAudioClip_Free(void* clip);

    static void* OboeAudioClipRenderer_Ctor(void* clip, int32_t rendering, int32_t looping,
                                            int32_t oneShot);
    static void OboeAudioClipRenderer_Dtor(void* renderer);
    static void OboeAudioClipRenderer_SetLooping(void* renderer, int32_t looping);
    static int32_t OboeAudioClipRenderer_GetLooping(void* renderer);
    static void OboeAudioClipRenderer_SetRendering(void* renderer, int32_t rendering);
    static int32_t OboeAudioClipRenderer_GetRendering(void* renderer);
    static void* OboeAudioClipRenderer_GetAudioClip(void* renderer);
    static void OboeAudioClipRenderer_SetCurrentFrame(void* renderer, int32_t frame);
    static int32_t OboeAudioClipRenderer_GetCurrentFrame(void* renderer);
    static void OboeAudioClipRenderer_SetVolume(void* renderer, float volume);
    static float OboeAudioClipRenderer_GetVolume(void* renderer);

    static void* OboeAudioRecorder_Ctor();
    static int32_t OboeAudioRecorder_Create(void* recorder, int32_t sampleRate, char* message);
    static int32_t OboeAudioRecorder_Read(void* recorder, void* buffer, int32_t maxBytes,
                                          int32_t timeoutNs);
    static void OboeAudioRecorder_Dtor(void* recorder);
    static int32_t OboeAudioRecorder_ChannelCount(void* recorder);
};

}  // namespace Oboe::Clip
