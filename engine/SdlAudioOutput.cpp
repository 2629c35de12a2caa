/*
 * Opens an SDL device in queue mode and feeds it stereo blocks. Open fixes the start level and the
 * ceiling of the queue and tries the device; Write then queues or drops each block and unpauses
 * the device once. A failed open leaves m_device at 0, which turns Write and the destructor into
 * no-ops.
 */
#include "engine/SdlAudioOutput.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/Log.h"

namespace engine {

namespace {
constexpr int64_t kBytesPerFrame = 2 * sizeof(float);
}

std::shared_ptr<SdlAudioOutput> SdlAudioOutput::Open(int sampleRate, int bufferLength) {
    std::shared_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    out->m_sampleRate = sampleRate;
    // Playback starts with about 40 ms queued (at least one device buffer) and the queue never
    // holds more than about 125 ms (at least four buffers): the sound stays close to the picture.
    out->m_startFrames = std::max<int64_t>(bufferLength, sampleRate / 25);
    // At 48000 Hz with a buffer of 1024, playback starts at 1920 frames and the ceiling is 6000.
    out->m_maxQueued = std::max<int64_t>(4 * int64_t{bufferLength}, sampleRate / 8);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        out->m_why = std::string("no audio output: ") + SDL_GetError();
    } else {
        SDL_AudioSpec want{};
        want.freq = sampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = static_cast<Uint16>(std::clamp(bufferLength, 256, 4096));
        want.callback = nullptr;  // queued
        SDL_AudioSpec have{};
        out->m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (out->m_device == 0) {
            // The error text is taken before the subsystem is shut down. The quit here matches the
            // init, since the destructor skips it without a device.
            out->m_why = std::string("no audio output device: ") + SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!out->m_why.empty()) Log::Warning(out->m_why + "; the sound is not played");
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (m_device == 0) return;
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int64_t SdlAudioOutput::queuedFrames() const {
    return m_device ? static_cast<int64_t>(SDL_GetQueuedAudioSize(m_device)) / kBytesPerFrame : 0;
}

void SdlAudioOutput::Write(std::span<const float> stereo, int sampleRate) {
    const int64_t frames = static_cast<int64_t>(stereo.size() / 2);
    if (m_device == 0 || frames == 0) return;
    // A block is dropped whole, never cut: with a ceiling of 6000 and 5500 queued, 800 new frames
    // would make 6300.
    if (sampleRate != m_sampleRate || queuedFrames() + frames > m_maxQueued) {
        m_dropped += frames;
        return;
    }
    if (SDL_QueueAudio(m_device, stereo.data(), static_cast<Uint32>(frames * kBytesPerFrame)) !=
        0) {
        m_dropped += frames;
        return;
    }
    // An SDL device opens paused, so blocks gather silently up to the start level. Afterwards
    // m_playing stays true, even if the queue runs dry.
    if (!m_playing && queuedFrames() >= m_startFrames) {
        SDL_PauseAudioDevice(m_device, 0);
        m_playing = true;
    }
}

}  // namespace engine
