/*
 * Forwards each static function to the entry of the same name in the native library's table,
 * OboevaleApi. A function passes a pointer to that table member, its arguments and, when it has a
 * result, the answer to give if the library is missing. That answer is null or zero except for the
 * two creation calls, where zero would read as success. IsLoaded and LoadError ask the shared
 * NativeLibrary directly.
 */
#include "audio_binding/clip/Wrapper.h"

#include "audio_binding/NativeCall.h"

namespace Oboe::Clip {

namespace {
// R is deduced from the fallback alone, so the fallback's type fixes the return type. That is why
// null is cast to void* or float* at the call sites: a bare nullptr would make R std::nullptr_t.
template <class F, class R, class... A>
R Call(F OboevaleApi::*entry, R missing, A... args) {
    return NativeCall(entry, missing, args...);
}

// There is no fallback because there is no result: with the library missing, the caller is not
// told that nothing happened.
template <class F, class... A>
void CallVoid(F OboevaleApi::*entry, A... args) {
    NativeCallVoid(entry, args...);
}
}  // namespace

bool Wrapper::IsLoaded() {
    return NativeLibrary::Shared().Api() != nullptr;
}

// OboeAudioSource adds this text to its message when the constructor call below answers null.
std::string Wrapper::LoadError() {
    return NativeLibrary::Shared().Error();
}

void* Wrapper::OboeAudioSource_Ctor() {
    return Call(&OboevaleApi::OboeAudioSource_Ctor, static_cast<void*>(nullptr));
}

// The fallback is -889, so the caller's test for 0 fails as it should. The size of message is not
// passed on; the caller must bring a buffer large enough for the native text (OboeAudioSource
// brings 300 bytes).
int32_t Wrapper::OboeAudioSource_Create(void* source, int32_t sampleRate, int32_t performanceMode,
                                        int32_t sharingMode, int32_t audioApi, char* message,
                                        int32_t bufferSize, int32_t rendererLimit) {
    return Call(&OboevaleApi::OboeAudioSource_Create, kErrorUnavailable, source, sampleRate,
                performanceMode, sharingMode, audioApi, message, bufferSize, rendererLimit);
}

// The handle is dead afterwards, so the caller must not pass it to any other function here.
void Wrapper::OboeAudioSource_Dtor(void* source) {
    CallVoid(&OboevaleApi::OboeAudioSource_Dtor, source);
}

// No result comes back, which is why OboeAudioSource::AddAudioPlayer checks the rate and the
// player before calling this.
void Wrapper::OboeAudioSource_AddRenderer(void* source, void* renderer) {
    CallVoid(&OboevaleApi::OboeAudioSource_AddRenderer, source, renderer);
}

void Wrapper::OboeAudioSource_RemoveRenderer(void* source, void* renderer) {
    CallVoid(&OboevaleApi::OboeAudioSource_RemoveRenderer, source, renderer);
}

int32_t Wrapper::OboeAudioSource_GetRendererCount(void* source) {
    return Call(&OboevaleApi::OboeAudioSource_GetRendererCount, 0, source);
}

double Wrapper::OboeAudioSource_CalculateLatencyMillis(void* source) {
    return Call(&OboevaleApi::OboeAudioSource_CalculateLatencyMillis, 0.0, source);
}

// Nonzero means engaged; OboeAudioSource turns the int into a bool with a test against 0.
int32_t Wrapper::OboeAudioSource_EngageLatencyTuner(void* source) {
    return Call(&OboevaleApi::OboeAudioSource_EngageLatencyTuner, 0, source);
}

void Wrapper::OboeAudioSource_DisengageLatencyTuner(void* source) {
    CallVoid(&OboevaleApi::OboeAudioSource_DisengageLatencyTuner, source);
}

void* Wrapper::OboeAudioClip_Ctor() {
    return Call(&OboevaleApi::OboeAudioClip_Ctor, static_cast<void*>(nullptr));
}

void Wrapper::OboeAudioClip_Dtor(void* clip) {
    CallVoid(&OboevaleApi::OboeAudioClip_Dtor, clip);
}

void Wrapper::OboeAudioClip_Alloc(void* clip, int32_t frames, int32_t channels) {
    CallVoid(&OboevaleApi::OboeAudioClip_Alloc, clip, frames, channels);
}

int32_t Wrapper::OboeAudioClip_GetFrames(void* clip) {
    return Call(&OboevaleApi::OboeAudioClip_GetFrames, 0, clip);
}

int32_t Wrapper::OboeAudioClip_GetChannels(void* clip) {
    return Call(&OboevaleApi::OboeAudioClip_GetChannels, 0, clip);
}

// Null when the library is missing, so test the pointer before touching samples.
float* Wrapper::OboeAudioClip_GetBuffer(void* clip) {
    return Call(&OboevaleApi::OboeAudioClip_GetBuffer, static_cast<float*>(nullptr), clip);
}

void Wrapper::OboeAudioClip_Free(void* clip) {
    CallVoid(&OboevaleApi::OboeAudioClip_Free, clip);
}

// The three flags travel as 32-bit ints, 0 for false.
void* Wrapper::OboeAudioClipRenderer_Ctor(void* clip, int32_t rendering, int32_t looping,
                                          int32_t oneShot) {
    return Call(&OboevaleApi::OboeAudioClipRenderer_Ctor, static_cast<void*>(nullptr), clip,
                rendering, looping, oneShot);
}

void Wrapper::OboeAudioClipRenderer_Dtor(void* renderer) {
    CallVoid(&OboevaleApi::OboeAudioClipRenderer_Dtor, renderer);
}

void Wrapper::OboeAudioClipRenderer_SetLooping(void* renderer, int32_t looping) {
    CallVoid(&OboevaleApi::OboeAudioClipRenderer_SetLooping, renderer, looping);
}

int32_t Wrapper::OboeAudioClipRenderer_GetLooping(void* renderer) {
    return Call(&OboevaleApi::OboeAudioClipRenderer_GetLooping, 0, renderer);
}

void Wrapper::OboeAudioClipRenderer_SetRendering(void* renderer, int32_t rendering) {
    CallVoid(&OboevaleApi::OboeAudioClipRenderer_SetRendering, renderer, rendering);
}

// The fallback 0 reads as "not rendering", so PlayOneShot would treat such a player as finished
// and dispose it.
int32_t Wrapper::OboeAudioClipRenderer_GetRendering(void* renderer) {
    return Call(&OboevaleApi::OboeAudioClipRenderer_GetRendering, 0, renderer);
}

void* Wrapper::OboeAudioClipRenderer_GetAudioClip(void* renderer) {
    return Call(&OboevaleApi::OboeAudioClipRenderer_GetAudioClip, static_cast<void*>(nullptr),
                renderer);
}

void Wrapper::OboeAudioClipRenderer_SetCurrentFrame(void* renderer, int32_t frame) {
    CallVoid(&OboevaleApi::OboeAudioClipRenderer_SetCurrentFrame, renderer, frame);
}

int32_t Wrapper::OboeAudioClipRenderer_GetCurrentFrame(void* renderer) {
    return Call(&OboevaleApi::OboeAudioClipRenderer_GetCurrentFrame, 0, renderer);
}

void Wrapper::OboeAudioClipRenderer_SetVolume(void* renderer, float volume) {
    CallVoid(&OboevaleApi::OboeAudioClipRenderer_SetVolume, renderer, volume);
}

// The f suffix matters: 0.0 would make the deduced result a double.
float Wrapper::OboeAudioClipRenderer_GetVolume(void* renderer) {
    return Call(&OboevaleApi::OboeAudioClipRenderer_GetVolume, 0.0f, renderer);
}

void* Wrapper::OboeAudioRecorder_Ctor() {
    return Call(&OboevaleApi::OboeAudioRecorder_Ctor, static_cast<void*>(nullptr));
}

// Answers -889 when the library is missing, for the same reason as OboeAudioSource_Create, and
// likewise passes no size for message.
int32_t Wrapper::OboeAudioRecorder_Create(void* recorder, int32_t sampleRate, char* message) {
    return Call(&OboevaleApi::OboeAudioRecorder_Create, kErrorUnavailable, recorder, sampleRate,
                message);
}

// Room and result are counted in bytes, not floats: a block of 1024 floats is 4096 bytes. The
// time-out is a 32-bit count of nanoseconds, so it cannot exceed about 2.1 seconds. The fallback 0
// looks the same as a read that found nothing.
int32_t Wrapper::OboeAudioRecorder_Read(void* recorder, void* buffer, int32_t maxBytes,
                                        int32_t timeoutNs) {
    return Call(&OboevaleApi::OboeAudioRecorder_Read, 0, recorder, buffer, maxBytes, timeoutNs);
}

void Wrapper::OboeAudioRecorder_Dtor(void* recorder) {
    CallVoid(&OboevaleApi::OboeAudioRecorder_Dtor, recorder);
}

int32_t Wrapper::OboeAudioRecorder_ChannelCount(void* recorder) {
    return Call(&OboevaleApi::OboeAudioRecorder_ChannelCount, 0, recorder);
}

}  // namespace Oboe::Clip
