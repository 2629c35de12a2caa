/*
 * Ties a handler object to its native callback backend: construction creates the backend, then
 * gives it the plain handle by which the reverse callbacks find this object, and Dispose undoes
 * both. The default handlers keep the stream running and ignore errors.
 */
#include "audio_binding/stream/AudioStreamCallback.h"

#include "audio_binding/NativeCall.h"
#include "audio_binding/stream/PInvoke.h"

namespace Oboe::Stream {

AudioStreamCallback::AudioStreamCallback()
    : NativeInstance(&PInvoke::O_AudioStreamCallbackBackend_new,
                     &PInvoke::O_AudioStreamCallbackBackend_delete),
      gcHandle(GCHandle::Plain(this)) {
    NativeCallVoid(&OboevaleApi::O_AudioStreamCallbackBackend_setManagedCallbackInstanceGCHandle,
                   NativePointer(), gcHandle.Value());
}

AudioStreamCallback::~AudioStreamCallback() {
    AudioStreamCallback::Dispose();
}

void AudioStreamCallback::Dispose() {
    if (disposed()) return;
    // Freed before the backend is deleted, so a data callback arriving in between finds no object
    // and answers Stop.
    gcHandle.Free();
    NativeInstance::Dispose();
}

DataCallbackResult AudioStreamCallback::OnAudioData(AudioStream*, void*, int) {
    return DataCallbackResult::Continue;
}

void AudioStreamCallback::OnErrorBeforeClose(AudioStream*, Result) {}

void AudioStreamCallback::OnErrorAfterClose(AudioStream*, Result) {}

}  // namespace Oboe::Stream
