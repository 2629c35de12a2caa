#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio_binding/clip/MalfunctionCode.h"

namespace Oboe::Clip {

class OboeAudioClip;
class OboeAudioClipPlayer;

// One native output stream that mixes any number of clip renderers, with a latency readout and
// a latency tuner switch. Works only on Android; elsewhere it is inert (PlatformIsNotAndroid)
// and every operation does nothing. When the native stream cannot be made (or the native
// library is missing) the source reports ErrorOnCreating and keeps the reason in Message.
// Nothing throws or logs. Players added to a source are not owned by it. There is no release on
// destruction; Dispose closes the native stream. Main thread; the native library mixes on its own
// audio thread.
class OboeAudioSource {
  public:
    // Bytes of the buffer the native creation writes its message into.
    static constexpr int kMessageBytes = 300;

    explicit OboeAudioSource(int sampleRate = 48000,
                             PerformanceMode performanceMode = PerformanceMode::LowLatency,
                             SharingMode sharingMode = SharingMode::Shared,
                             AudioApi audioApi = AudioApi::Unspecified, int bufferSize = 384,
                             int rendererLimit = 128);
    OboeAudioSource(const OboeAudioSource&) = delete;
    OboeAudioSource& operator=(const OboeAudioSource&) = delete;

    // The native source; null when none was made.
    void* Instance() const { return m_instance; }
    bool Functional() const { return m_functional; }
    Clip::MalfunctionCode MalfunctionCode() const { return m_malfunctionCode; }
    // What the native creation wrote; none off Android.
    const std::optional<std::string>& Message() const { return m_message; }
    // Hz asked at construction; 0 off Android.
    float Frequency() const { return m_frequency; }

    // Renderers in the native mix.
    int PlayerCount() const;
    // Adds the player's renderer to the mix: Functional on success; ErrorOnCreating when this
    // source does not work; FrequencyNotMatch when the player's clip rate is not this source's
    // (a player without a clip has rate 0); the player's own code when it does not work. Only
    // Functional adds anything.
    Clip::MalfunctionCode AddAudioPlayer(const OboeAudioClipPlayer& player);
    // Takes the player's renderer out of the mix; the player is not changed.
    void RemoveAudioPlayer(const OboeAudioClipPlayer& player);
    // Plays a clip once through a new one-shot player kept in OneShotPlayers; first disposes and
    // drops the listed players that have finished (those of every source).
    void PlayOneShot(const std::shared_ptr<OboeAudioClip>& clip);
    // Output latency in milliseconds.
    double CalculateLatencyMillis() const;
    bool EngageLatencyTuner();
    void DisengageLatencyTuner();
    // Closes the native stream; the players added to it and OneShotPlayers stay as they are.
    void Dispose();

    // The one-shot players made by PlayOneShot, shared by every source, in the order they were
    // made. Lives as long as the application; ResetOneShotPlayers empties it (tests).
    static const std::vector<std::shared_ptr<OboeAudioClipPlayer>>& OneShotPlayers();
    static void ResetOneShotPlayers();

  private:
    static std::vector<std::shared_ptr<OboeAudioClipPlayer>>& oneShotPlayers();

    void* m_instance = nullptr;
    bool m_functional = false;
    Clip::MalfunctionCode m_malfunctionCode = Clip::MalfunctionCode::Functional;
    std::optional<std::string> m_message;
    float m_frequency = 0;
};

}  // namespace Oboe::Clip
