// TestHookExports.cpp - the library's own test hooks: device choice, synchronous pumping of
// manual devices, fake input, disconnection and reset.
#include "AudioRecorder.h"
#include "AudioSource.h"
#include "CallbackBackend.h"
#include "DeviceMode.h"
#include "ExportSupport.h"
#include "StreamSettings.h"

using namespace oboevale;

namespace {

// The stream behind a stream, source or recorder handle; *result says why there is none:
// ErrorInvalidHandle for any other handle, ErrorInvalidState for a source or recorder that
// was never opened (or is destroyed).
std::shared_ptr<Stream> DeviceStreamOf(OboevaleHandle handle, Result* result) {
    *result = Result::ErrorInvalidState;
    if (auto s = FindHandle<Stream>(handle)) return s;
    if (auto source = FindHandle<AudioSource>(handle)) return source->OutputStream();
    if (auto recorder = FindHandle<AudioRecorder>(handle)) return recorder->InputStream();
    *result = Result::ErrorInvalidHandle;
    return nullptr;
}

int32_t FramesOrResult(const ResultWith<int32_t>& answer) {
    return answer.result == Result::OK ? answer.value : ToInt(answer.result);
}

}  // namespace

extern "C" {

int32_t oboevale_test_set_device_mode(int32_t mode) {
    int32_t previous = static_cast<int32_t>(CurrentDeviceMode());
    return SetDeviceMode(mode) ? previous : -1;
}

int32_t oboevale_test_get_device_mode(void) {
    return static_cast<int32_t>(CurrentDeviceMode());
}

int32_t oboevale_test_pump_output(OboevaleHandle streamOrSource, void* output, int32_t numFrames) {
    return Guarded<int32_t>(ToInt(Result::ErrorInternal), [&] {
        Result why;
        auto s = DeviceStreamOf(streamOrSource, &why);
        if (!s) return ToInt(why);
        return FramesOrResult(s->PumpOutput(output, numFrames));
    });
}

int32_t oboevale_test_push_input(OboevaleHandle streamOrRecorder, const void* input,
                                 int32_t numFrames) {
    return Guarded<int32_t>(ToInt(Result::ErrorInternal), [&] {
        Result why;
        auto s = DeviceStreamOf(streamOrRecorder, &why);
        if (!s) return ToInt(why);
        return FramesOrResult(s->PushInput(input, numFrames));
    });
}

int32_t oboevale_test_disconnect(OboevaleHandle stream) {
    return Guarded<int32_t>(ToInt(Result::ErrorInternal), [&] {
        auto s = FindHandle<Stream>(stream);
        return ToInt(s ? s->Disconnect() : Result::ErrorInvalidHandle);
    });
}

int32_t oboevale_test_source_last_burst(OboevaleHandle source, float* out, int32_t maxFrames) {
    return Guarded<int32_t>(0, [&] {
        auto s = FindHandle<AudioSource>(source);
        return s && out ? s->LastBurst(out, maxFrames) : 0;
    });
}

int32_t oboevale_test_live_handle_count(void) {
    return static_cast<int32_t>(HandleTable::Global().Count());
}

void oboevale_test_reset(void) {
    GuardedVoid([] {
        HandleTable::Global().DestroyAll();
        ReverseCallbacks::Clear();
        ResetDeviceMode();
        ResetSessionIds();
    });
}

}  // extern "C"
