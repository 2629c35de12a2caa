#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"

typedef struct sf_private_tag SNDFILE;

namespace Game {

// Captures what the player hears: the engine's output mix and, in step with it, the output of
// the low-latency sound-effect mixer (the hit sounds), which mixes on its own native device.
// For that the native device must run in its manual mode (UseManualEffectsDevice, before the
// audio controller opens its mixer): then it renders only when pumped, and the capture pumps it
// for exactly the frames of every block the engine's device renders. The sum goes to a stereo
// WAV file (16-bit PCM, clipped) and, when asked, into memory with the two parts kept apart.
// Install it as the engine device's sink; it runs on the thread that advances the device (the
// main thread).
class HeardSoundCapture : public engine::IAudioOutputSink {
  public:
    HeardSoundCapture();
    ~HeardSoundCapture() override;
    HeardSoundCapture(const HeardSoundCapture&) = delete;
    HeardSoundCapture& operator=(const HeardSoundCapture&) = delete;

    // Makes the native library's devices opened from now on manual. False, with the reason,
    // when the library or its manual device is not there (then the hit sounds cannot be
    // captured; the rest can).
    static bool UseManualEffectsDevice(std::string& why);
    // Back to the device mode from before UseManualEffectsDevice (by default a thread at the
    // device rate).
    static void UseDefaultEffectsDevice();

    // Opens (creates or truncates) the WAV file for stereo at `sampleRate`. False with a reason
    // naming the file when it cannot be written.
    bool OpenWav(const std::string& path, int sampleRate, std::string& why);
    // Flushes and closes the WAV file; false when the last writes failed.
    bool CloseWav();
    // Frames written to the WAV file so far.
    int64_t wavFrames() const { return m_wavFrames; }

    // The native low-latency source (OboeAudioSource::Instance) to pump at `sampleRate`; null
    // for none. A source at another rate than the engine's output is not pumped (its frames
    // would not line up) and that is logged once.
    void SetEffectsSource(void* nativeSource, int sampleRate);

    // Keeps every captured frame in memory (off by default: a long run grows large).
    void SetKeepInMemory(bool on) { m_keep = on; }
    // Interleaved stereo at the engine's output rate: the engine's mix and the effects mixer's.
    const std::vector<float>& music() const { return m_music; }
    const std::vector<float>& effects() const { return m_effects; }

    void Write(std::span<const float> stereo, int sampleRate) override;

  private:
    static int32_t s_previousMode;  // -1: not switched

    SNDFILE* m_wav = nullptr;
    std::string m_wavPath;
    bool m_wavFailed = false;
    int64_t m_wavFrames = 0;
    void* m_source = nullptr;
    int m_sourceRate = 0;
    bool m_saidRateMismatch = false;
    bool m_keep = false;
    std::vector<float> m_block;  // the effects of one block
    std::vector<float> m_mixed;
    std::vector<float> m_music;
    std::vector<float> m_effects;
};

}  // namespace Game
