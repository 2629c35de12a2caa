// StreamExports.cpp - the stream wrapper's entry points: builder, settings and stream.
#include "ExportSupport.h"
#include "Stream.h"
#include "StreamBuilder.h"

using namespace oboevale;

namespace {

// A builder's setter: fn(settings) under the builder's lock; bad handles do nothing.
template <class F>
void EditBuilder(OboevaleHandle builder, F&& change) {
    // b holds a shared reference, so the builder outlives the edit even if another thread deletes
    // its handle meanwhile. The change touches only the builder; streams already opened keep the
    // settings they were opened with.
    GuardedVoid([&] {
        if (auto b = FindHandle<StreamBuilder>(builder)) b->Edit(change);
    });
}

// A setting of a builder (as set) or of a stream (as opened); 0 for any other handle.
template <class F>
int32_t BaseSetting(OboevaleHandle base, F&& pick) {
    return Guarded<int32_t>(0, [&]() -> int32_t {
        // The handle is tried as a builder first, then as a stream. Settings() returns a copy made
        // under the builder's lock, whereas a stream's configuration is const and needs none.
        if (auto b = FindHandle<StreamBuilder>(base)) return pick(b->Settings());
        if (auto s = FindHandle<Stream>(base)) return pick(s->Config().settings);
        return 0;
    });
}

// A stream call answering a Result; ErrorInvalidHandle for a handle that is no stream.
template <class F>
int32_t StreamResult(OboevaleHandle stream, F&& call) {
    return Guarded<int32_t>(ToInt(Result::ErrorInternal), [&] {
        // The reference in s keeps the Stream object alive until the call returns, even if the
        // handle is deleted on another thread during it.
        auto s = FindHandle<Stream>(stream);
        return ToInt(s ? call(*s) : Result::ErrorInvalidHandle);
    });
}

// A stream call answering a result and a value through out pointers.
template <class V, class F>
void StreamResultValue(OboevaleHandle stream, int32_t* result, V* value, F&& call) {
    // The outputs start as an invalid handle and a zero value, so the early return below needs no
    // writes of its own.
    Put(result, ToInt(Result::ErrorInvalidHandle));
    Put(value, V{});
    try {
        auto s = FindHandle<Stream>(stream);
        if (!s) return;
        auto answer = call(*s);
        // Both parts are written whatever the result says, so a value that the call returns
        // together with an error also reaches the caller.
        Put(result, ToInt(answer.result));
        Put(value, static_cast<V>(answer.value));
    } catch (...) {
        // Replaces the ErrorInvalidHandle stored at the start, which would otherwise blame the
        // handle for an exception, and clears a value that may already have been written.
        Put(result, ToInt(Result::ErrorInternal));
        Put(value, V{});
    }
}

template <class F>
int64_t StreamValue(OboevaleHandle stream, F&& get) {
    // Carries numbers as int64_t so that one helper serves counters and small settings; the 32-bit
    // entry points cast back without loss because their lambdas start from 32-bit values. A handle
    // that is no stream gives 0, which a caller cannot tell from a real 0.
    return Guarded<int64_t>(0, [&]() -> int64_t {
        auto s = FindHandle<Stream>(stream);
        return s ? get(*s) : 0;
    });
}

int32_t StreamAudioApi(const Stream& s) {
    return s.Config().settings.audioApi;
}

}  // namespace

extern "C" {

// ---- builder ----

OboevaleHandle O_AudioStreamBuilder_new(void) {
    return Guarded<OboevaleHandle>(nullptr,
                                   [] { return NewHandle(std::make_shared<StreamBuilder>()); });
}

void O_AudioStreamBuilder_delete(OboevaleHandle builder) {
    // Streams opened from this builder are not affected, as each holds its own resolved settings.
    GuardedVoid([&] { HandleTable::Global().Destroy<StreamBuilder>(HandleValue(builder)); });
}

// Each use defines one exported function: (setUsage, usage) becomes O_AudioStreamBuilder_setUsage,
// which assigns value to s.usage. The number is stored as given, without a range check here;
// ResolveSettings gets it when a stream is opened.
#define OBOEVALE_BUILDER_SETTER(name, field)                                  \
    void O_AudioStreamBuilder_##name(OboevaleHandle builder, int32_t value) { \
        EditBuilder(builder, [&](StreamSettings& s) { s.field = value; });    \
    }
OBOEVALE_BUILDER_SETTER(setChannelCount, channelCount)
OBOEVALE_BUILDER_SETTER(setDirection, direction)
OBOEVALE_BUILDER_SETTER(setSampleRate, sampleRate)
OBOEVALE_BUILDER_SETTER(setFramesPerCallback, framesPerCallback)
OBOEVALE_BUILDER_SETTER(setFormat, format)
OBOEVALE_BUILDER_SETTER(setBufferCapacityInFrames, bufferCapacityInFrames)
OBOEVALE_BUILDER_SETTER(setSharingMode, sharingMode)
OBOEVALE_BUILDER_SETTER(setPerformanceMode, performanceMode)
OBOEVALE_BUILDER_SETTER(setUsage, usage)
OBOEVALE_BUILDER_SETTER(setContentType, contentType)
OBOEVALE_BUILDER_SETTER(setInputPreset, inputPreset)
OBOEVALE_BUILDER_SETTER(setSessionId, sessionId)
OBOEVALE_BUILDER_SETTER(setDeviceId, deviceId)
OBOEVALE_BUILDER_SETTER(setSampleRateConversionQuality, sampleRateConversionQuality)
OBOEVALE_BUILDER_SETTER(setAudioApi, audioApi)
#undef OBOEVALE_BUILDER_SETTER

void O_AudioStreamBuilder_setChannelConversionAllowed(OboevaleHandle builder, OboevaleBool value) {
    // Written out instead of using the macro because the flag arrives as an OboevaleBool and has
    // to be converted.
    EditBuilder(builder, [&](StreamSettings& s) { s.channelConversionAllowed = FromBool(value); });
}

void O_AudioStreamBuilder_setFormatConversionAllowed(OboevaleHandle builder, OboevaleBool value) {
    EditBuilder(builder, [&](StreamSettings& s) { s.formatConversionAllowed = FromBool(value); });
}

void O_AudioStreamBuilder_setCallback(OboevaleHandle builder, OboevaleHandle callbackBackend) {
    // A callbackBackend handle that matches no CallbackBackend yields null, which removes the
    // builder's callback. Either way only streams opened afterwards see the change.
    GuardedVoid([&] {
        if (auto b = FindHandle<StreamBuilder>(builder))
            b->SetCallback(FindHandle<CallbackBackend>(callbackBackend));
    });
}

int32_t O_AudioStreamBuilder_getAudioApi(OboevaleHandle builder) {
    return Guarded<int32_t>(0, [&] {
        auto b = FindHandle<StreamBuilder>(builder);
        return b ? b->Settings().audioApi : 0;
    });
}

OboevaleBool O_AudioStreamBuilder_isAAudioSupported(void) {
    // A fixed answer that does not look at the device mode, so it is 1 even when opening a stream
    // would give ErrorUnavailable.
    return 1;
}

OboevaleBool O_AudioStreamBuilder_isAAudioRecommended(void) {
    return 1;
}

OboevaleBool O_AudioStreamBuilder_willUseAAudio(OboevaleHandle builder) {
    return Guarded<OboevaleBool>(0, [&] {
        auto b = FindHandle<StreamBuilder>(builder);
        // Anything except OpenSLES counts as yes, including a value that names no particular API.
        // O_AudioStream_usesAAudio is stricter and wants exactly AAudio in the opened stream's
        // settings.
        return ToBool(b && b->Settings().audioApi != static_cast<int32_t>(AudioApi::OpenSLES));
    });
}

int32_t O_AudioStreamBuilder_openStream(OboevaleHandle builder, OboevaleHandle* stream) {
    // Cleared before any check, so a failed open does not leave an old handle in the caller's
    // variable.
    Put<OboevaleHandle>(stream, nullptr);
    return Guarded<int32_t>(ToInt(Result::ErrorInternal), [&] {
        // Tested before the builder, so a call with both a null stream pointer and a bad builder
        // answers ErrorNull.
        if (!stream) return ToInt(Result::ErrorNull);
        auto b = FindHandle<StreamBuilder>(builder);
        if (!b) return ToInt(Result::ErrorInvalidHandle);
        std::shared_ptr<Stream> opened;
        Result r = b->OpenStream(&opened);
        // A handle is made only for a stream that did open; it keeps the stream alive once the
        // local reference goes.
        if (r == Result::OK) *stream = NewHandle(opened);
        return ToInt(r);
    });
}

// ---- settings ----

#define OBOEVALE_BASE_GETTER(name, expr)                                                   \
    int32_t O_AudioStreamBase_##name(OboevaleHandle base) {                                \
        return BaseSetting(base, [](const StreamSettings& s) -> int32_t { return expr; }); \
    }
// The expression sees the settings as s, so an entry may convert as well as read, as the two
// Allowed flags do with ToBool. The same getter can answer differently for a builder and its
// stream, since opening resolves the requested values.
OBOEVALE_BASE_GETTER(getChannelCount, s.channelCount)
OBOEVALE_BASE_GETTER(getDirection, s.direction)
OBOEVALE_BASE_GETTER(getSampleRate, s.sampleRate)
OBOEVALE_BASE_GETTER(getFramesPerCallback, s.framesPerCallback)
OBOEVALE_BASE_GETTER(getFormat, s.format)
OBOEVALE_BASE_GETTER(getBufferCapacityInFrames, s.bufferCapacityInFrames)
OBOEVALE_BASE_GETTER(getSharingMode, s.sharingMode)
OBOEVALE_BASE_GETTER(getPerformanceMode, s.performanceMode)
OBOEVALE_BASE_GETTER(getUsage, s.usage)
OBOEVALE_BASE_GETTER(getContentType, s.contentType)
OBOEVALE_BASE_GETTER(getInputPreset, s.inputPreset)
OBOEVALE_BASE_GETTER(getSessionId, s.sessionId)
OBOEVALE_BASE_GETTER(getDeviceId, s.deviceId)
OBOEVALE_BASE_GETTER(isChannelConversionAllowed, ToBool(s.channelConversionAllowed))
OBOEVALE_BASE_GETTER(isFormatConversionAllowed, ToBool(s.formatConversionAllowed))
OBOEVALE_BASE_GETTER(getSampleRateConversionQuality, s.sampleRateConversionQuality)
#undef OBOEVALE_BASE_GETTER

int32_t O_AudioStreamBase_getBufferSizeInFrames(OboevaleHandle base) {
    // A builder has no buffer yet.
    return static_cast<int32_t>(
        StreamValue(base, [](Stream& s) { return s.BufferSizeInFrames(); }));
}

void* O_AudioStreamBase_getManagedCallbackInstanceGCHandle(OboevaleHandle base) {
    return Guarded<void*>(nullptr, [&]() -> void* {
        if (auto b = FindHandle<StreamBuilder>(base)) {
            // The builder reports the backend set now, while a stream below reports the callback
            // it was opened with, so the two can differ after a later setCallback.
            auto backend = b->CallbackBackendOf();
            return backend ? backend->ManagedHandle() : nullptr;
        }
        // A stream opened without a callback has a null one, hence the test. The pointer is const
        // for the stream's life, so reading it twice needs no lock.
        if (auto s = FindHandle<Stream>(base))
            return s->Callback() ? s->Callback()->ManagedCallbackHandle() : nullptr;
        return nullptr;
    });
}

// ---- stream ----

void O_AudioStream_delete(OboevaleHandle stream) {
    // Releasing a stream waits for the device thread, so this can block until a running data
    // callback returns, except when called on that thread itself.
    GuardedVoid([&] { HandleTable::Global().Destroy<Stream>(HandleValue(stream)); });
}

int32_t O_AudioStream_close(OboevaleHandle stream) {
    // Ends the stream but does not give up the handle; that takes O_AudioStream_delete. Like
    // delete, it may wait for the device thread.
    return StreamResult(stream, [](Stream& s) { return s.Close(); });
}

// The software device changes state at once, so the time-outs never expire.
int32_t O_AudioStream_start(OboevaleHandle stream, int64_t) {
    return StreamResult(stream, [](Stream& s) { return s.Start(); });
}

int32_t O_AudioStream_pause(OboevaleHandle stream, int64_t) {
    return StreamResult(stream, [](Stream& s) { return s.Pause(); });
}

int32_t O_AudioStream_flush(OboevaleHandle stream, int64_t) {
    return StreamResult(stream, [](Stream& s) { return s.Flush(); });
}

int32_t O_AudioStream_stop(OboevaleHandle stream, int64_t) {
    return StreamResult(stream, [](Stream& s) { return s.Stop(); });
}

int32_t O_AudioStream_getState(OboevaleHandle stream) {
    return static_cast<int32_t>(
        StreamValue(stream, [](Stream& s) { return static_cast<int32_t>(s.State()); }));
}

void O_AudioStream_setBufferSizeInFrames(OboevaleHandle stream, int32_t requestedFrames,
                                         int32_t* result, int32_t* value) {
    StreamResultValue(stream, result, value,
                      [&](Stream& s) { return s.SetBufferSizeInFrames(requestedFrames); });
}

void O_AudioStream_getXRunCount(OboevaleHandle stream, int32_t* result, int32_t* value) {
    StreamResultValue(stream, result, value, [](Stream& s) { return s.XRunCount(); });
}

OboevaleBool O_AudioStream_isXRunCountSupported(OboevaleHandle stream) {
    // The stream itself is not asked: StreamValue only checks the handle, so the answer is 1 for a
    // stream and 0 otherwise.
    return static_cast<OboevaleBool>(StreamValue(stream, [](Stream&) { return 1; }));
}

int32_t O_AudioStream_framesPerBurst(OboevaleHandle stream) {
    // Comes from the configuration fixed at opening, so it stays the same for the stream's whole
    // life and takes no stream lock. The two byte sizes below work alike.
    return static_cast<int32_t>(
        StreamValue(stream, [](Stream& s) { return s.Config().framesPerBurst; }));
}

int32_t O_AudioStream_bytesPerFrame(OboevaleHandle stream) {
    return static_cast<int32_t>(
        StreamValue(stream, [](Stream& s) { return s.Config().bytesPerFrame; }));
}

int32_t O_AudioStream_bytesPerSample(OboevaleHandle stream) {
    return static_cast<int32_t>(
        StreamValue(stream, [](Stream& s) { return s.Config().bytesPerSample; }));
}

int64_t O_AudioStream_framesWritten(OboevaleHandle stream) {
    // Stays 64 bits wide on purpose: at 48000 frames a second a 32-bit count would overflow after
    // about 12.4 hours.
    return StreamValue(stream, [](Stream& s) { return s.FramesWritten(); });
}

int64_t O_AudioStream_framesRead(OboevaleHandle stream) {
    return StreamValue(stream, [](Stream& s) { return s.FramesRead(); });
}

void O_AudioStream_calculateLatencyMillis(OboevaleHandle stream, int32_t* result, double* value) {
    StreamResultValue(stream, result, value, [](Stream& s) { return s.LatencyMillis(); });
}

void O_AudioStream_getTimeStamp(OboevaleHandle stream, int32_t clockId, int32_t* result,
                                OboevaleFrameTimestamp* value) {
    StreamResultValue(stream, result, value, [&](Stream& s) {
        ResultWith<FrameTimestamp> t = s.Timestamp(clockId);
        // Repacked field by field because StreamResultValue casts the answer to the exported
        // struct type, and FrameTimestamp does not convert to it.
        return ResultWith<OboevaleFrameTimestamp>{
            t.result, OboevaleFrameTimestamp{t.value.position, t.value.timestamp}};
    });
}

void O_AudioStream_write(OboevaleHandle stream, const void* buffer, int32_t numFrames,
                         int64_t timeoutNanoseconds, int32_t* result, int32_t* value) {
    // May block up to the time-out while the stream is started. The length is in frames, so buffer
    // must hold numFrames times O_AudioStream_bytesPerFrame bytes: 192 frames of 8 bytes need
    // 1536.
    StreamResultValue(stream, result, value,
                      [&](Stream& s) { return s.Write(buffer, numFrames, timeoutNanoseconds); });
}

void O_AudioStream_read(OboevaleHandle stream, void* buffer, int32_t numFrames,
                        int64_t timeoutNanoseconds, int32_t* result, int32_t* value) {
    // The same size rule holds as for write, but here the buffer is filled, so it must stay valid
    // and writable until the call returns.
    StreamResultValue(stream, result, value,
                      [&](Stream& s) { return s.Read(buffer, numFrames, timeoutNanoseconds); });
}

int32_t O_AudioStream_getAudioApi(OboevaleHandle stream) {
    return static_cast<int32_t>(StreamValue(stream, [](Stream& s) { return StreamAudioApi(s); }));
}

int32_t O_AudioStream_usesAAudio(OboevaleHandle stream) {
    return static_cast<int32_t>(StreamValue(stream, [](Stream& s) {
        return ToBool(StreamAudioApi(s) == static_cast<int32_t>(AudioApi::AAudio));
    }));
}

void O_AudioStream_launchStopThread(OboevaleHandle stream) {
    // Stopping never waits for the device thread, so it is done here and now, also from
    // inside the data callback.
    GuardedVoid([&] {
        // The Result of Stop is dropped, as this entry point returns nothing; use
        // O_AudioStream_stop where the outcome matters.
        if (auto s = FindHandle<Stream>(stream)) s->Stop();
    });
}

void O_AudioStream_getAvailableFrames(OboevaleHandle stream, int32_t* result, int32_t* value) {
    StreamResultValue(stream, result, value, [](Stream& s) { return s.AvailableFrames(); });
}

void O_AudioStream_waitForAvailableFrames(OboevaleHandle stream, int32_t numFrames,
                                          int64_t timeoutNanoseconds, int32_t* result,
                                          int32_t* value) {
    StreamResultValue(stream, result, value, [&](Stream& s) {
        return s.WaitForAvailableFrames(numFrames, timeoutNanoseconds);
    });
}

void O_AudioStream_setManagedGCHandle(OboevaleHandle stream, void* handleValue) {
    GuardedVoid([&] {
        // The pointer is kept as an opaque value and not followed here. It is stored atomically,
        // so it may be set and fetched from different threads.
        if (auto s = FindHandle<Stream>(stream)) s->SetManagedHandle(handleValue);
    });
}

void* O_AudioStream_getManagedGCHandle(OboevaleHandle stream) {
    return Guarded<void*>(nullptr, [&]() -> void* {
        auto s = FindHandle<Stream>(stream);
        // Null means either that no value was set or that the handle is no stream.
        return s ? s->ManagedHandle() : nullptr;
    });
}

}  // extern "C"
