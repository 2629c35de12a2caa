#pragma once
#include <memory>

#include "audio_binding/clip/MalfunctionCode.h"

namespace Oboe::Clip {

class OboeAudioClip;

// One native renderer that plays one clip into a source (OboeAudioSource::AddAudioPlayer), with
// its own position, gain, looping and one-shot flag. A one-shot renderer plays its clip once
// from the start and then leaves the mix by itself. Works only on Android; elsewhere it is
// inert and every operation does nothing. There is no release on destruction (a one-shot
// renderer keeps sounding after its player object is gone); Dispose releases the renderer.
// Main thread.
class OboeAudioClipPlayer {
  public:
    // The clip is required: without one (or without a working native clip) the player does
    // not work (ErrorOnCreating).
    explicit OboeAudioClipPlayer(std::shared_ptr<Clip::OboeAudioClip> oboeAudioClip,
                                 bool playing = false, bool looping = false, bool oneShot = false);
    OboeAudioClipPlayer(const OboeAudioClipPlayer&) = delete;
    OboeAudioClipPlayer& operator=(const OboeAudioClipPlayer&) = delete;

    // The native renderer; null when none was made.
    void* Instance() const { return m_instance; }
    // The clip it plays (kept on Android only; cleared by Dispose).
    const std::shared_ptr<Clip::OboeAudioClip>& OboeAudioClip() const { return m_oboeAudioClip; }
    bool Functional() const { return m_functional; }
    Clip::MalfunctionCode MalfunctionCode() const { return m_malfunctionCode; }

    bool Looping() const;
    void SetLooping(bool value);
    bool Playing() const;
    void SetPlaying(bool value);
    void Play();
    void Pause();
    // Rendering off, then back to frame 0.
    void Stop();
    // Position in frames.
    int CurrentSample() const;
    void SetCurrentSample(int frame);
    // Position in seconds: CurrentSample / Frequency. Setting truncates to a frame.
    float Time() const;
    void SetTime(float seconds);
    // The renderer's gain (the game uses 1 and 0).
    float Volume() const;
    void SetVolume(float value);
    // The clip's Frequency; 0 without a clip. Read whether the player works or not.
    float Frequency() const;

    void Dispose();

  private:
    void* m_instance = nullptr;
    std::shared_ptr<Clip::OboeAudioClip> m_oboeAudioClip;
    bool m_functional = false;
    Clip::MalfunctionCode m_malfunctionCode = Clip::MalfunctionCode::Functional;
};

}  // namespace Oboe::Clip
