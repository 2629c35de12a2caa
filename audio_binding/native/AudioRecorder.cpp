// AudioRecorder.cpp - opening the recorder's input and reading it in bytes.
#include "AudioRecorder.h"

#include <algorithm>
#include <cstdio>

#include "StreamBuilder.h"

namespace oboevale {

namespace {
// One channel of 32-bit floats makes a frame 4 bytes long.
constexpr int32_t kRecorderChannels = 1;
constexpr int32_t kRecorderBufferDivisor = 2;  // buffer of 1/2 s
}  // namespace

AudioRecorder::~AudioRecorder() {
    Release();
}

// Takes the stream out under the lock but closes it outside, so other callers do not wait on
// m_mutex during Close. m_released makes any later Create fail, and a second Release finds no
// stream and does nothing.
void AudioRecorder::Release() {
    std::shared_ptr<Stream> stream;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        stream = std::move(m_stream);
    }
    if (stream) stream->Close();
}

// Holds the lock for the whole opening, so two calls cannot both find m_stream empty and open two
// inputs.
Result AudioRecorder::Create(int32_t sampleRate, std::string* message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Writes the reason and hands the same code back, so each refusal is a single return. Text
    // beyond kRecorderMessageBytes is cut off.
    auto fail = [&](Result r, const char* why) {
        char text[kRecorderMessageBytes];
        std::snprintf(text, sizeof text, "Failed to open the input stream: %s (%s, %d).", why,
                      ResultName(r), static_cast<int>(r));
        *message = text;
        return r;
    };
    if (m_released) return fail(Result::ErrorClosed, "the recorder is destroyed");
    if (m_stream) return fail(Result::ErrorInvalidState, "the recorder is open already");
    if (sampleRate <= 0) return fail(Result::ErrorInvalidRate, "no sample rate");

    StreamSettings settings;
    settings.direction = static_cast<int32_t>(Direction::Input);
    settings.channelCount = kRecorderChannels;
    settings.format = static_cast<int32_t>(AudioFormat::Float);
    settings.sampleRate = sampleRate;
    settings.performanceMode = static_cast<int32_t>(PerformanceMode::None);
    settings.sharingMode = static_cast<int32_t>(SharingMode::Shared);
    settings.inputPreset = kInputPresetVoiceRecognition;
    // In frames: 48000 Hz gives 24000.
    int32_t bufferFrames = sampleRate / kRecorderBufferDivisor;
    settings.bufferCapacityInFrames = bufferFrames;
    std::shared_ptr<Stream> stream;
    Result r = OpenDeviceStream(settings, bufferFrames, nullptr, &stream);
    if (r != Result::OK) return fail(r, "the device refused the settings");
    stream->Start();
    // The message reports the resolved settings of the open stream, which may differ from those
    // asked for. Its milliseconds are frames * 1000 / rate, so 24000 frames at 48000 Hz read as
    // 500.00 ms.
    const ResolvedSettings& c = stream->Config();
    char text[kRecorderMessageBytes];
    std::snprintf(text, sizeof text,
                  "Input stream open: %d Hz, %d channel(s), %s, burst %d frames, buffer %d "
                  "frames (%.2f ms), %s, %s, %s.",
                  c.settings.sampleRate, c.settings.channelCount, FormatName(c.settings.format),
                  c.framesPerBurst, c.bufferSizeInFrames,
                  c.bufferSizeInFrames * 1000.0 / c.settings.sampleRate,
                  PerformanceModeName(c.settings.performanceMode),
                  SharingModeName(c.settings.sharingMode), AudioApiName(c.settings.audioApi));
    *message = text;
    // Stored last: after a failed opening m_stream is still empty and Create may be called again.
    m_stream = std::move(stream);
    return Result::OK;
}

// Works on its own reference to the stream, so the lock is not held while waiting and a Release
// meanwhile cannot destroy the object under the read.
int32_t AudioRecorder::Read(void* buffer, int32_t maxBytes, int64_t timeoutNanos) {
    std::shared_ptr<Stream> stream = InputStream();
    if (!stream || !buffer || maxBytes <= 0) return 0;
    const int32_t bytesPerFrame = stream->Config().bytesPerFrame;
    // The division rounds down to whole frames: at 4 bytes a frame, room for 10 bytes reads at
    // most 2 frames and answers 8. A negative time-out becomes 0.
    ResultWith<int32_t> read =
        stream->Read(buffer, maxBytes / bytesPerFrame, std::max<int64_t>(timeoutNanos, 0));
    // An error answers 0, which the caller cannot tell from having nothing to read.
    return read.result == Result::OK ? read.value * bytesPerFrame : 0;
}

int32_t AudioRecorder::ChannelCount() const {
    std::shared_ptr<Stream> stream = InputStream();
    return stream ? stream->Config().settings.channelCount : 0;
}

// Copies the pointer under the lock; the copy keeps the stream object alive for as long as the
// caller holds it.
std::shared_ptr<Stream> AudioRecorder::InputStream() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stream;
}

}  // namespace oboevale
