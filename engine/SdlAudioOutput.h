#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/AudioDevice.h"

namespace engine {

// Plays what the audio device renders on the machine's audio device: a sink that queues each
// rendered block (float stereo) to an SDL audio device opened at the engine's output rate (SDL
// converts to what the hardware takes). The engine renders in step with the frames, so the queue
// is kept short: a block that would make it hold more than maxQueuedFrames() is dropped, and
// playback starts only once a first few frames are queued. Main thread only.
class SdlAudioOutput : public IAudioOutputSink {
  public:
    // Opens the default output device. When there is none, says so once (engine::Log) and
    // returns a sink that drops everything; available() tells which.
    static std::shared_ptr<SdlAudioOutput> Open(int sampleRate, int bufferLength);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Write(std::span<const float> stereo, int sampleRate) override;

    bool available() const { return m_device != 0; }
    // Why there is no device (empty when there is one).
    const std::string& why() const { return m_why; }
    int sampleRate() const { return m_sampleRate; }
    // Frames waiting in the device's queue.
    int64_t queuedFrames() const;
    int64_t maxQueuedFrames() const { return m_maxQueued; }
    // Frames dropped because the queue was full, or because the block came at another rate.
    int64_t droppedFrames() const { return m_dropped; }

  private:
    SdlAudioOutput() = default;

    uint32_t m_device = 0;  // SDL_AudioDeviceID; 0: none
    bool m_playing = false;
    int m_sampleRate = 0;
    int64_t m_startFrames = 0;  // queued before playback starts
    int64_t m_maxQueued = 0;
    int64_t m_dropped = 0;
    std::string m_why;
};

}  // namespace engine
