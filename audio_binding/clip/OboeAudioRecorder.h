#pragma once
#include <optional>
#include <span>
#include <string>

#include "audio_binding/clip/MalfunctionCode.h"

namespace Oboe::Clip {

// One native input stream, read in blocks of 32-bit float samples. Works only on Android;
// elsewhere it is inert and every operation does nothing. A failed creation reports
// ErrorOnCreating with the native message and result in Message. Owns its native read buffer,
// which is reused while the caller's buffer keeps its length. There is no release on
// destruction other than of the read buffer; Dispose closes the stream. Main thread.
class OboeAudioRecorder {
  public:
    static constexpr int kMessageBytes = 3000;
    static constexpr int kDefaultTimeoutNanoSecond = 8333333;

    explicit OboeAudioRecorder(int sampleRate = 48000);
    ~OboeAudioRecorder();
    OboeAudioRecorder(const OboeAudioRecorder&) = delete;
    OboeAudioRecorder& operator=(const OboeAudioRecorder&) = delete;

    void* Instance() const { return m_instance; }
    bool Functional() const { return m_functional; }
    Clip::MalfunctionCode MalfunctionCode() const { return m_malfunctionCode; }
    const std::optional<std::string>& Message() const { return m_message; }
    // Hz asked at construction; 0 off Android.
    float Frequency() const { return m_frequency; }
    // Channels of the input; 0 while not working.
    int ChannelCount() const;

    // Reads what was recorded into buffer, waiting at most the time-out, and answers the whole
    // floats read (0 while not working). The whole buffer is overwritten; only the answered
    // count is fresh. A native error answers 0.
    int Read(std::span<float> buffer, int timeoutNanoSecond = kDefaultTimeoutNanoSecond);
    void Dispose();

    // Floats of the native read buffer (0 before the first read and after Dispose).
    int previousBufferSize() const { return m_previousBufferSize; }
    const void* nativeBuffer() const { return m_nativeBuffer; }

  private:
    void FreeBuffer();

    void* m_instance = nullptr;
    bool m_functional = false;
    Clip::MalfunctionCode m_malfunctionCode = Clip::MalfunctionCode::Functional;
    std::optional<std::string> m_message;
    float m_frequency = 0;
    int m_previousBufferSize = 0;
    void* m_nativeBuffer = nullptr;
};

}  // namespace Oboe::Clip
