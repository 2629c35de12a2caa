/*
 * Opens a native recorder and hands out its samples as floats. The constructor makes the native
 * object and then its stream, keeping the native message whether or not that succeeds. Read goes
 * through a heap buffer that is reused while the requested length stays the same. Dispose releases
 * the native recorder, while destruction alone frees just that buffer.
 */
#include "audio_binding/clip/OboeAudioRecorder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "audio_binding/clip/Wrapper.h"
#include "engine/Platform.h"

namespace Oboe::Clip {

OboeAudioRecorder::OboeAudioRecorder(int sampleRate) {
    if (!engine::Platform::IsAndroid()) {
        m_malfunctionCode = MalfunctionCode::PlatformIsNotAndroid;
        return;
    }
    m_frequency = static_cast<float>(sampleRate);
    m_instance = Wrapper::OboeAudioRecorder_Ctor();
    if (!m_instance) {
        // Ends in a space and a code, the same shape as the message of a failed Create below.
        m_message = "The native audio library is not available: " + Wrapper::LoadError() + " " +
                    std::to_string(Wrapper::kErrorUnavailable);
        m_malfunctionCode = MalfunctionCode::ErrorOnCreating;
        return;
    }
    std::vector<char> message(kMessageBytes, '\0');
    const int32_t result =
        Wrapper::OboeAudioRecorder_Create(m_instance, sampleRate, message.data());
    // The scan is bounded by the array, so a message that fills it without a terminator is still
    // read correctly.
    size_t n = 0;
    while (n < message.size() && message[n] != '\0') ++n;
    m_message = std::string(message.data(), n);
    if (result == 0) {
        m_functional = true;
        return;
    }
    *m_message += " " + std::to_string(result);
    m_malfunctionCode = MalfunctionCode::ErrorOnCreating;
    // Dispose does nothing on an object that never became functional, so the native recorder has
    // to be released here.
    Wrapper::OboeAudioRecorder_Dtor(m_instance);
    m_instance = nullptr;
}

OboeAudioRecorder::~OboeAudioRecorder() {
    FreeBuffer();
}

void OboeAudioRecorder::FreeBuffer() {
    // Pairs with the calloc in Read; freeing null is harmless.
    std::free(m_nativeBuffer);
    m_nativeBuffer = nullptr;
}

int OboeAudioRecorder::ChannelCount() const {
    return m_functional ? Wrapper::OboeAudioRecorder_ChannelCount(m_instance) : 0;
}

int OboeAudioRecorder::Read(std::span<float> buffer, int timeoutNanoSecond) {
    if (!m_functional) return 0;
    // The native side counts the buffer in int bytes.
    if (buffer.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / sizeof(float)))
        return 0;
    const auto length = static_cast<int>(buffer.size());
    // Two reads of 480 floats share one buffer of 1920 bytes, and a following read of 960 replaces
    // it. A length of 0 frees it and returns 0 below.
    if (length != m_previousBufferSize || (!m_nativeBuffer && length > 0)) {
        FreeBuffer();
        m_previousBufferSize = length;
        if (length > 0) m_nativeBuffer = std::calloc(static_cast<size_t>(length), sizeof(float));
        // A failed allocation is recorded as size 0, so this read returns 0 and the next one tries
        // again.
        if (!m_nativeBuffer) m_previousBufferSize = 0;
    }
    if (m_previousBufferSize == 0) return 0;
    // Cannot overflow: the size check above admits at most 536870911 floats, which is 2147483644
    // bytes.
    const int maxBytes = m_previousBufferSize * static_cast<int>(sizeof(float));
    int32_t bytes =
        Wrapper::OboeAudioRecorder_Read(m_instance, m_nativeBuffer, maxBytes, timeoutNanoSecond);
    // The whole block is copied, so only the floats within the returned count come from this read.
    std::memcpy(buffer.data(), m_nativeBuffer, static_cast<size_t>(maxBytes));
    // A negative result becomes 0 floats, and a partial float is dropped: 1923 bytes count as 480.
    bytes = std::clamp(bytes, 0, maxBytes);
    return bytes / static_cast<int>(sizeof(float));
}

void OboeAudioRecorder::Dispose() {
    if (!m_functional) return;
    Wrapper::OboeAudioRecorder_Dtor(m_instance);
    FreeBuffer();
    m_previousBufferSize = 0;
    m_malfunctionCode = MalfunctionCode::Disposed;
    m_functional = false;
}

}  // namespace Oboe::Clip
