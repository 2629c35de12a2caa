// AudioSource.cpp - opening the source's output and forwarding to its mix.
#include "AudioSource.h"

#include <cstdio>

#include "StreamBuilder.h"

namespace oboevale {

// Opens an output stream whose samples come from a Mixer, and hands renderers on to that mixer.
// Create fills m_mixer and m_stream together once the stream is open; Release takes the stream out
// again but leaves the emptied mixer in place. Adding, removing, latency and burst calls copy a
// shared pointer under m_mutex and use the copy after unlocking, so the object stays alive for the
// call.
AudioSource::~AudioSource() {
    Release();
}

void AudioSource::Release() {
    std::shared_ptr<Stream> stream;
    std::shared_ptr<Mixer> mixer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        // The move leaves m_stream null, so a second Release, such as the destructor's, finds no
        // stream to close.
        stream = std::move(m_stream);
        mixer = m_mixer;
    }
    // The device thread ends first, so that nothing mixes while the renderers leave.
    if (stream) stream->Close();
    if (mixer) mixer->Clear();
}

Result AudioSource::Create(int32_t sampleRate, int32_t performanceMode, int32_t sharingMode,
                           int32_t audioApi, int32_t bufferSize, int32_t rendererLimit,
                           std::string* message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Fills the message and passes the code through, so an early return gives the caller both.
    auto fail = [&](Result r, const char* why) {
        char text[kSourceMessageBytes];
        std::snprintf(text, sizeof text, "Failed to open the output stream: %s (%s, %d).", why,
                      ResultName(r), static_cast<int>(r));
        *message = text;
        return r;
    };
    if (m_released) return fail(Result::ErrorClosed, "the source is destroyed");
    if (m_stream) return fail(Result::ErrorInvalidState, "the source is open already");
    if (sampleRate <= 0) return fail(Result::ErrorInvalidRate, "no sample rate");
    if (bufferSize <= 0) return fail(Result::ErrorIllegalArgument, "no buffer size");
    if (rendererLimit <= 0) return fail(Result::ErrorIllegalArgument, "no room for renderers");

    StreamSettings settings;
    settings.direction = static_cast<int32_t>(Direction::Output);
    // ClipRenderer::MixInto writes float pairs at 2 * i and 2 * i + 1, so the stream must stay
    // stereo and float.
    settings.channelCount = 2;
    settings.format = static_cast<int32_t>(AudioFormat::Float);
    settings.sampleRate = sampleRate;
    settings.performanceMode = performanceMode;
    settings.sharingMode = sharingMode;
    settings.audioApi = audioApi;
    settings.usage = 14;       // game
    settings.contentType = 4;  // sonification
    // ClipRenderer::Release looks its owner up as an AudioSource in the handle table, hence this
    // source's handle.
    auto mixer = std::make_shared<Mixer>(m_handle, rendererLimit);
    std::shared_ptr<Stream> stream;
    Result r = OpenDeviceStream(settings, bufferSize, mixer, &stream);
    if (r != Result::OK) return fail(r, "the device refused the settings");
    stream->Start();
    // The message reports the resolved settings, which can differ from those asked for. A buffer
    // of 960 frames at 48000 Hz reads 960 * 1000.0 / 48000 = 20.00 ms.
    const ResolvedSettings& c = stream->Config();
    char text[kSourceMessageBytes];
    std::snprintf(text, sizeof text,
                  "Output stream open: %d Hz, %d channels, %s, burst %d frames, buffer %d frames "
                  "(%.2f ms), %s, %s, %s, room for %d renderers.",
                  c.settings.sampleRate, c.settings.channelCount, FormatName(c.settings.format),
                  c.framesPerBurst, c.bufferSizeInFrames,
                  c.bufferSizeInFrames * 1000.0 / c.settings.sampleRate,
                  PerformanceModeName(c.settings.performanceMode),
                  SharingModeName(c.settings.sharingMode), AudioApiName(c.settings.audioApi),
                  rendererLimit);
    *message = text;
    // Set only after success, so a failed Create leaves the source empty and may be repeated.
    m_mixer = std::move(mixer);
    m_stream = std::move(stream);
    return Result::OK;
}

void AudioSource::Add(const std::shared_ptr<ClipRenderer>& renderer) {
    std::shared_ptr<Mixer> mixer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_stream) return;  // not open: nothing would ever mix it
        mixer = m_mixer;
    }
    // Both fields are set under one lock, so an open stream means the mixer is not null.
    mixer->Add(renderer);
}

void AudioSource::Remove(const ClipRenderer& renderer) {
    std::shared_ptr<Mixer> mixer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Asks for the mixer, not the stream, so renderers can still leave after Release has taken
        // the stream.
        mixer = m_mixer;
    }
    if (mixer) mixer->Remove(renderer);
}

int32_t AudioSource::RendererCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mixer ? m_mixer->Count() : 0;
}

double AudioSource::LatencyMillis() const {
    std::shared_ptr<Stream> stream = OutputStream();
    if (!stream) return 0.0;
    ResultWith<double> latency = stream->LatencyMillis();
    // 0.0 stands for a missing stream as well as for a latency the stream cannot give.
    return latency.result == Result::OK ? latency.value : 0.0;
}

bool AudioSource::EngageLatencyTuner() {
    std::shared_ptr<Stream> stream = OutputStream();
    return stream && stream->EngageLatencyTuner();
}

void AudioSource::DisengageLatencyTuner() {
    if (std::shared_ptr<Stream> stream = OutputStream()) stream->DisengageLatencyTuner();
}

int32_t AudioSource::LastBurst(float* out, int32_t maxFrames) {
    std::shared_ptr<Mixer> mixer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The mixer outlives the stream, so it is the stream that tells whether the source is
        // open.
        if (!m_stream) return 0;
        mixer = m_mixer;
    }
    return mixer->LastBurst(out, maxFrames);
}

std::shared_ptr<Stream> AudioSource::OutputStream() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stream;
}

}  // namespace oboevale
