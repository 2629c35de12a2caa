/*
 * Hands the native library the AotRuntime code and PInvoke's three reverse callbacks, data first,
 * then the two for errors, through which stream events reach the handler objects.
 */
#include "audio_binding/stream/OboeManager.h"

#include "audio_binding/NativeCall.h"
#include "audio_binding/stream/Enums.h"
#include "audio_binding/stream/PInvoke.h"

namespace Oboe::Stream {

void OboeManager::Initialize() {
    NativeCallVoid(&OboevaleApi::O_AudioStreamCallbackBackend_initialize,
                   static_cast<int32_t>(ScriptBackend::AotRuntime), &PInvoke::OnAudioDataCallback,
                   &PInvoke::OnErrorBeforeCloseCallback, &PInvoke::OnErrorAfterCloseCallback);
}

}  // namespace Oboe::Stream
