/*
 * Forwards create and delete calls to the native library and brings its callbacks back to C++
 * objects. Each reverse callback resolves its two handle values, calls the matching virtual
 * handler on the callback object and catches whatever it throws.
 */
#include "audio_binding/stream/PInvoke.h"

#include <exception>
#include <memory>

#include "audio_binding/NativeCall.h"
#include "audio_binding/stream/AudioStream.h"
#include "audio_binding/stream/AudioStreamCallback.h"
#include "audio_binding/stream/GCHandle.h"
#include "engine/Log.h"

namespace Oboe::Stream {

void* PInvoke::O_AudioStreamBuilder_new() {
    // The null is the answer given while the library is missing.
    return NativeCall(&OboevaleApi::O_AudioStreamBuilder_new, static_cast<void*>(nullptr));
}

void PInvoke::O_AudioStreamBuilder_delete(void* builder) {
    NativeCallVoid(&OboevaleApi::O_AudioStreamBuilder_delete, builder);
}

void PInvoke::O_AudioStream_delete(void* stream) {
    NativeCallVoid(&OboevaleApi::O_AudioStream_delete, stream);
}

void* PInvoke::O_AudioStreamCallbackBackend_new() {
    return NativeCall(&OboevaleApi::O_AudioStreamCallbackBackend_new, static_cast<void*>(nullptr));
}

void PInvoke::O_AudioStreamCallbackBackend_delete(void* backend) {
    NativeCallVoid(&OboevaleApi::O_AudioStreamCallbackBackend_delete, backend);
}

namespace {
// The holders own what a strong handle refers to; the raw pointers are the same objects in their
// real type and are valid only as long as the holders live.
struct Targets {
    std::shared_ptr<NativeInstance> callbackHolder;
    std::shared_ptr<NativeInstance> streamHolder;
    AudioStreamCallback* callback = nullptr;
    AudioStream* stream = nullptr;
};

Targets Resolve(void* callbackInstanceGCH, void* audioStreamGCH) {
    Targets t;
    t.callbackHolder = GCHandle::Find(callbackInstanceGCH);
    // Gives null both for an unknown value and for a handle of another kind of object, so callers
    // need a single null test.
    t.callback = dynamic_cast<AudioStreamCallback*>(t.callbackHolder.get());
    t.streamHolder = GCHandle::Find(audioStreamGCH);
    t.stream = dynamic_cast<AudioStream*>(t.streamHolder.get());
    return t;
}
}  // namespace

int32_t PInvoke::OnAudioDataCallback(void* callbackInstanceGCH, void* audioStreamGCH,
                                     void* dataArray, int32_t numFrames) {
    // Stays in scope for the whole call, so an object behind a strong handle can't be destroyed
    // while its handler runs.
    Targets t = Resolve(callbackInstanceGCH, audioStreamGCH);
    // Only the callback object is required; t.stream may be null and is passed on as such.
    if (!t.callback) return static_cast<int32_t>(DataCallbackResult::Stop);
    try {
        return static_cast<int32_t>(t.callback->OnAudioData(t.stream, dataArray, numFrames));
    } catch (...) {
        // An exception must not unwind into the native library's frames, so it ends here and the
        // stream is told to stop.
        engine::Log::Exception(std::current_exception());
        return static_cast<int32_t>(DataCallbackResult::Stop);
    }
}

void PInvoke::OnErrorBeforeCloseCallback(void* callbackInstanceGCH, void* audioStreamGCH,
                                         int32_t result) {
    Targets t = Resolve(callbackInstanceGCH, audioStreamGCH);
    if (!t.callback) return;
    try {
        // The cast checks nothing: a code that Result does not name reaches the handler unchanged.
        t.callback->OnErrorBeforeClose(t.stream, static_cast<Result>(result));
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
}

void PInvoke::OnErrorAfterCloseCallback(void* callbackInstanceGCH, void* audioStreamGCH,
                                        int32_t result) {
    Targets t = Resolve(callbackInstanceGCH, audioStreamGCH);
    if (!t.callback) return;
    try {
        t.callback->OnErrorAfterClose(t.stream, static_cast<Result>(result));
    } catch (...) {
        // Error handlers have no answer to give, so logging is all that remains of the exception.
        engine::Log::Exception(std::current_exception());
    }
}

}  // namespace Oboe::Stream
