// ClipExports.cpp - the clip mixer's entry points: sources, clips, renderers, recorders.
#include <algorithm>
#include <string>

#include "AudioRecorder.h"
#include "AudioSource.h"
#include "Clip.h"
#include "ClipRenderer.h"
#include "ExportSupport.h"

using namespace oboevale;

extern "C" {

// ---- sources ----

OboevaleHandle OboeAudioSource_Ctor(void) {
    return Guarded<OboevaleHandle>(nullptr, [] {
        HandleTable& table = HandleTable::Global();
        // The source must know its own handle value when it is constructed, so the value is
        // reserved first and the object inserted under it afterwards.
        uint64_t handle = table.Reserve();
        table.Insert(handle, std::make_shared<AudioSource>(handle));
        return HandlePointer(handle);
    });
}

int32_t OboeAudioSource_Create(OboevaleHandle source, int32_t sampleRate, int32_t performanceMode,
                               int32_t sharingMode, int32_t audioApi, char* message,
                               int32_t bufferSize, int32_t rendererLimit) {
    return Guarded<int32_t>(ToInt(Result::ErrorInternal), [&] {
        std::string text;
        Result r;
        if (auto s = FindHandle<AudioSource>(source)) {
            r = s->Create(sampleRate, performanceMode, sharingMode, audioApi, bufferSize,
                          rendererLimit, &text);
        } else {
            r = Result::ErrorInvalidHandle;
            // Same shape as the messages of AudioSource::Create, so the caller reads one format
            // whichever side failed.
            text = "Failed to open the output stream: no such source (ErrorInvalidHandle, -892).";
        }
        // Runs on success and failure alike. The limit is the one AudioSource formats with, so the
        // caller's message buffer must have room for kSourceMessageBytes.
        WriteMessage(message, kSourceMessageBytes, text);
        return ToInt(r);
    });
}

void OboeAudioSource_Dtor(OboevaleHandle source) {
    GuardedVoid([&] { HandleTable::Global().Destroy<AudioSource>(HandleValue(source)); });
}

void OboeAudioSource_AddRenderer(OboevaleHandle source, OboevaleHandle renderer) {
    GuardedVoid([&] {
        // The finds answer shared pointers, so neither object goes away while Add runs, even if
        // its handle is destroyed meanwhile.
        auto s = FindHandle<AudioSource>(source);
        auto r = FindHandle<ClipRenderer>(renderer);
        if (s && r) s->Add(r);
    });
}

void OboeAudioSource_RemoveRenderer(OboevaleHandle source, OboevaleHandle renderer) {
    GuardedVoid([&] {
        auto s = FindHandle<AudioSource>(source);
        auto r = FindHandle<ClipRenderer>(renderer);
        if (s && r) s->Remove(*r);
    });
}

int32_t OboeAudioSource_GetRendererCount(OboevaleHandle source) {
    return Guarded<int32_t>(0, [&] {
        auto s = FindHandle<AudioSource>(source);
        return s ? s->RendererCount() : 0;
    });
}

// 0.0 can mean an unknown source, one that is not open, or a stream that gives no latency.
double OboeAudioSource_CalculateLatencyMillis(OboevaleHandle source) {
    return Guarded<double>(0.0, [&] {
        auto s = FindHandle<AudioSource>(source);
        return s ? s->LatencyMillis() : 0.0;
    });
}

OboevaleBool OboeAudioSource_EngageLatencyTuner(OboevaleHandle source) {
    return Guarded<OboevaleBool>(0, [&] {
        auto s = FindHandle<AudioSource>(source);
        return ToBool(s && s->EngageLatencyTuner());
    });
}

void OboeAudioSource_DisengageLatencyTuner(OboevaleHandle source) {
    GuardedVoid([&] {
        if (auto s = FindHandle<AudioSource>(source)) s->DisengageLatencyTuner();
    });
}

// ---- clips ----

OboevaleHandle OboeAudioClip_Ctor(void) {
    return Guarded<OboevaleHandle>(nullptr, [] { return NewHandle(std::make_shared<Clip>()); });
}

void OboeAudioClip_Dtor(OboevaleHandle clip) {
    GuardedVoid([&] { HandleTable::Global().Destroy<Clip>(HandleValue(clip)); });
}

// A refused size empties the clip, which GetFrames then shows as 0. With two channels, 134217728
// frames make exactly kMaxFloats (268435456) and are accepted; one frame more is refused.
void OboeAudioClip_Alloc(OboevaleHandle clip, int32_t frames, int32_t channels) {
    GuardedVoid([&] {
        if (auto c = FindHandle<Clip>(clip)) c->Alloc(frames, channels);
    });
}

int32_t OboeAudioClip_GetFrames(OboevaleHandle clip) {
    return Guarded<int32_t>(0, [&] {
        auto c = FindHandle<Clip>(clip);
        return c ? c->Frames() : 0;
    });
}

int32_t OboeAudioClip_GetChannels(OboevaleHandle clip) {
    return Guarded<int32_t>(0, [&] {
        auto c = FindHandle<Clip>(clip);
        return c ? c->Channels() : 0;
    });
}

// The pointer does not keep the clip alive. Channel c of frame f sits at f * channels + c, so
// frame 10 of a stereo clip is at 20 and 21. Null when the clip holds no samples.
float* OboeAudioClip_GetBuffer(OboevaleHandle clip) {
    return Guarded<float*>(nullptr, [&] {
        auto c = FindHandle<Clip>(clip);
        return c ? c->Buffer() : nullptr;
    });
}

// A burst already reading the samples finishes with them. In the next one a renderer of this clip
// finds length 0: it ends if it does not loop, and stays silent if it does.
void OboeAudioClip_Free(OboevaleHandle clip) {
    GuardedVoid([&] {
        if (auto c = FindHandle<Clip>(clip)) c->Free();
    });
}

// ---- renderers ----

OboevaleHandle OboeAudioClipRenderer_Ctor(OboevaleHandle clip, OboevaleBool rendering,
                                          OboevaleBool looping, OboevaleBool oneShot) {
    // The return type is spelled out because the lambda returns both nullptr and a handle.
    return Guarded<OboevaleHandle>(nullptr, [&]() -> OboevaleHandle {
        auto c = FindHandle<Clip>(clip);
        if (!c) return nullptr;
        // The renderer gets the clip itself, which it shares and mixes from, and the handle value,
        // which GetAudioClip needs later.
        return NewHandle(std::make_shared<ClipRenderer>(c, HandleValue(clip), FromBool(rendering),
                                                        FromBool(looping), FromBool(oneShot)));
    });
}

void OboeAudioClipRenderer_Dtor(OboevaleHandle renderer) {
    GuardedVoid([&] { HandleTable::Global().Destroy<ClipRenderer>(HandleValue(renderer)); });
}

// MixInto looks at the flag only when the position reaches the clip's end, so switching looping
// off lets the current pass play out.
void OboeAudioClipRenderer_SetLooping(OboevaleHandle renderer, OboevaleBool looping) {
    GuardedVoid([&] {
        if (auto r = FindHandle<ClipRenderer>(renderer)) r->SetLooping(FromBool(looping));
    });
}

OboevaleBool OboeAudioClipRenderer_GetLooping(OboevaleHandle renderer) {
    return Guarded<OboevaleBool>(0, [&] {
        auto r = FindHandle<ClipRenderer>(renderer);
        return ToBool(r && r->Looping());
    });
}

// While rendering is off, MixInto returns before it moves the position.
void OboeAudioClipRenderer_SetRendering(OboevaleHandle renderer, OboevaleBool rendering) {
    GuardedVoid([&] {
        if (auto r = FindHandle<ClipRenderer>(renderer)) r->SetRendering(FromBool(rendering));
    });
}

// Also turns false without a call here: MixInto clears the flag when a clip that does not loop
// runs out.
OboevaleBool OboeAudioClipRenderer_GetRendering(OboevaleHandle renderer) {
    return Guarded<OboevaleBool>(0, [&] {
        auto r = FindHandle<ClipRenderer>(renderer);
        return ToBool(r && r->Rendering());
    });
}

OboevaleHandle OboeAudioClipRenderer_GetAudioClip(OboevaleHandle renderer) {
    return Guarded<OboevaleHandle>(nullptr, [&]() -> OboevaleHandle {
        auto r = FindHandle<ClipRenderer>(renderer);
        // The renderer keeps its clip alive after the clip's handle is gone, so the table is asked
        // again; a handle that no longer finds a clip is not given out.
        if (!r || !HandleTable::Global().Find<Clip>(r->ClipHandle())) return nullptr;
        return HandlePointer(r->ClipHandle());
    });
}

// Negative frames become 0. A frame past the end is not wrapped by its remainder: for a looping
// clip of 100 frames, 250 restarts at 0, not at 50, and without looping the clip ends in the next
// burst.
void OboeAudioClipRenderer_SetCurrentFrame(OboevaleHandle renderer, int32_t frame) {
    GuardedVoid([&] {
        if (auto r = FindHandle<ClipRenderer>(renderer)) r->SetCurrentFrame(frame);
    });
}

// MixInto stores the position once per burst, so the value moves in steps. In a looping clip of
// 1000 frames, a burst of 480 from 960 plays 40 frames, wraps, and leaves 440. A clip that has
// ended reads 0.
int32_t OboeAudioClipRenderer_GetCurrentFrame(OboevaleHandle renderer) {
    return Guarded<int32_t>(0, [&] {
        auto r = FindHandle<ClipRenderer>(renderer);
        return r ? r->CurrentFrame() : 0;
    });
}

void OboeAudioClipRenderer_SetVolume(OboevaleHandle renderer, float volume) {
    GuardedVoid([&] {
        if (auto r = FindHandle<ClipRenderer>(renderer)) r->SetVolume(volume);
    });
}

float OboeAudioClipRenderer_GetVolume(OboevaleHandle renderer) {
    return Guarded<float>(0.0f, [&] {
        auto r = FindHandle<ClipRenderer>(renderer);
        return r ? r->Volume() : 0.0f;
    });
}

// ---- recorders ----

OboevaleHandle OboeAudioRecorder_Ctor(void) {
    return Guarded<OboevaleHandle>(nullptr,
                                   [] { return NewHandle(std::make_shared<AudioRecorder>()); });
}

int32_t OboeAudioRecorder_Create(OboevaleHandle recorder, int32_t sampleRate, char* message) {
    return Guarded<int32_t>(ToInt(Result::ErrorInternal), [&] {
        std::string text;
        Result r;
        if (auto rec = FindHandle<AudioRecorder>(recorder)) {
            r = rec->Create(sampleRate, &text);
        } else {
            r = Result::ErrorInvalidHandle;
            text = "Failed to open the input stream: no such recorder (ErrorInvalidHandle, -892).";
        }
        // Recorders have their own message limit, so this buffer is sized by
        // kRecorderMessageBytes, not by the source's constant.
        WriteMessage(message, kRecorderMessageBytes, text);
        return ToInt(r);
    });
}

int32_t OboeAudioRecorder_Read(OboevaleHandle recorder, void* buffer, int32_t maxBytes,
                               int32_t timeoutNs) {
    return Guarded<int32_t>(0, [&] {
        auto rec = FindHandle<AudioRecorder>(recorder);
        // The timeout arrives as 32 bits and is widened for Read, so the longest wait is
        // 2147483647 ns, about 2.1 seconds. Only whole frames are copied: with mono floats of 4
        // bytes, 1030 bytes hold 257 frames, or 1028 bytes. An unknown recorder answers 0.
        return rec ? rec->Read(buffer, maxBytes, timeoutNs) : 0;
    });
}

void OboeAudioRecorder_Dtor(OboevaleHandle recorder) {
    GuardedVoid([&] { HandleTable::Global().Destroy<AudioRecorder>(HandleValue(recorder)); });
}

int32_t OboeAudioRecorder_ChannelCount(OboevaleHandle recorder) {
    return Guarded<int32_t>(0, [&] {
        auto rec = FindHandle<AudioRecorder>(recorder);
        // 0 marks an unknown recorder.
        return rec ? rec->ChannelCount() : 0;
    });
}

}  // extern "C"
