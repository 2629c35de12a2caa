#pragma once
#include <memory>
#include <vector>

#include "audio_binding/clip/MalfunctionCode.h"

namespace engine {
class AudioClip;
}

namespace Oboe::Clip {

// A native copy of one engine audio clip: its frames as interleaved 32-bit floats in the native
// library's memory, which renderers play from. Works only on Android; anywhere else it is made
// inert (no native object) and every operation does nothing. Load copies the samples through
// one reused staging block; Unload frees them; Dispose releases the native clip. There is no
// release on destruction: a renderer reads the native buffer, so the clip must stay until no
// player made from it is in a mix; whoever drops the last reference without Dispose leaks the
// native clip. Shared by the players made from it. Main thread.
class OboeAudioClip {
  public:
    // Floats of the staging block used by Load.
    static constexpr int kStagingFloats = 4096;

    explicit OboeAudioClip(std::shared_ptr<engine::AudioClip> audioClip, bool load = true);
    OboeAudioClip(const OboeAudioClip&) = delete;
    OboeAudioClip& operator=(const OboeAudioClip&) = delete;

    // The native clip; null when none was made.
    void* Instance() const { return m_instance; }
    // The engine clip copied (kept on Android only).
    const std::shared_ptr<engine::AudioClip>& AudioClip() const { return m_audioClip; }
    // Hz: 48000 until a load, then the engine clip's rate.
    float Frequency() const { return m_frequency; }
    bool Functional() const { return m_functional; }
    Clip::MalfunctionCode MalfunctionCode() const { return m_malfunctionCode; }

    // Frames (samples per channel) of the native clip; 0 while not functional.
    int Samples() const;
    int Channels() const;
    // Seconds: Samples / Frequency.
    float Length() const;

    // (Re)fills the native buffer from the engine clip.
    void Load();
    // Frees the native buffer; the native clip stays.
    void Unload();
    void Dispose();

    // One copy of Load: `count` floats of the engine clip from frame `sourceFrame` into the
    // native buffer at float `targetIndex`.
    struct Chunk {
        int sourceFrame;
        int targetIndex;
        int count;
        bool operator==(const Chunk&) const = default;
    };
    // The copies Load makes for a clip of `frames` frames of `channels` channels: whole staging
    // blocks, then the rest. A block holds whole frames (4096 floats, or the largest multiple of
    // the channel count below it), so that every chunk starts on a frame.
    static std::vector<Chunk> LoadPlan(int frames, int channels);

  private:
    void* m_instance = nullptr;
    std::shared_ptr<engine::AudioClip> m_audioClip;
    float m_frequency = 48000.0f;
    bool m_functional = false;
    Clip::MalfunctionCode m_malfunctionCode = Clip::MalfunctionCode::Functional;
};

}  // namespace Oboe::Clip
