#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Routine.h"
#include "game/SettingController.h"
#include "gamesystem/ComponentLifeCycle.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

namespace Oboe::Clip {
class OboeAudioClip;
class OboeAudioClipPlayer;
class OboeAudioSource;
}  // namespace Oboe::Clip

namespace Game {

// The one scene component through which the game makes sound: the song of a run and its music
// clock, the looping lobby music, ten-second song previews, pooled sound effects on engine
// sources, and hit sounds through the low-latency mixer of the audio binding. It maps the music
// and sound-effect settings onto the mixer's exposed volumes (decibels) and drives the mixer's
// exposed low-pass cut-off (hertz). Main thread only.
class AudioController : public QuillbeamGames::GameSystem::ComponentLifeCycle {
  public:
    enum class AudioOutput { Sfx = 0, Voice = 1 };

    static constexpr float lowpass_on = 3200.0f;
    static constexpr float lowpass_off = 22000.0f;
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kPreviewSeconds = 10.0f;
    static constexpr float kTweenSeconds = 0.5f;
    // The low-latency mixer: 48000 Hz, 384-frame buffers (8 ms), at most 128 renderers.
    static constexpr int kOboeSampleRate = 48000;
    static constexpr int kOboeBufferSize = 384;
    static constexpr int kOboeRendererLimit = 128;

    AudioController();
    ~AudioController() override;

    // Editor data.
    std::shared_ptr<engine::AudioMixer> mixer;
    std::shared_ptr<engine::AudioClip> defaultClip;
    std::shared_ptr<engine::AudioClip> sfxUIFail;
    std::shared_ptr<engine::AudioClip> sfxWear;

    // Looked up at Init; static so that they survive a reload of the game scene.
    static std::shared_ptr<engine::AudioMixerGroup> sfxMixerGroup;
    static std::shared_ptr<engine::AudioMixerGroup> voiceMixerGroup;
    static std::shared_ptr<engine::AudioMixerGroup> musicMixerGroup;
    static std::shared_ptr<engine::AudioMixerGroup> lobbyMixerGroup;
    // Output buffer length in frames, read at Init.
    static int bufferSize;

    // The "on" volumes (dB) read at Init.
    float oriVolumeSFX = 0, oriVolumeVoice = 0, oriVolumeMusic = 0, oriVolumeLobby = 0;
    // Seconds of one output buffer, computed by PlayMusic.
    float musicBufferDelay = 0;
    float oboeVolume = 1;

    std::deque<engine::AudioSource*> sources;
    std::shared_ptr<engine::AudioClip> lastPreview;
    std::function<void()> lastPreviewEnd;
    std::shared_ptr<engine::Routine> previewMusicRoutine;

    std::unique_ptr<Oboe::Clip::OboeAudioSource> oboeSource;
    std::map<int, std::shared_ptr<Oboe::Clip::OboeAudioClip>> oboeAudioClips;
    std::shared_ptr<Oboe::Clip::OboeAudioClipPlayer> oboeAudioClipPlayer;

    void Init() override;

    void PlayMusic(std::shared_ptr<engine::AudioClip> clip);
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    bool IsMusicPlaying();
    void SetMusicProgress(float time);
    // Play position / clip frequency - half an output buffer (seconds); 0 without a clip.
    float GetMusicPlayTime();

    void PlayLobbyMusic(bool isFadeIn);
    void StopLobbyMusic();
    void PreviewMusic(std::shared_ptr<engine::AudioClip> clip, float startTime,
                      std::function<void()> OnPreviewStart, std::function<void()> OnPreviewEnd);
    void StopPreviewMusic();
    void PlayMusicPreview(std::shared_ptr<engine::AudioClip> clip, float startTime);

    // Nothing for no clip (or an empty list).
    void PlaySFX(std::shared_ptr<engine::AudioClip> clip, AudioOutput output);
    void PlaySFX(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, AudioOutput output);
    void PlaySFX_UIFail() { PlaySFX(sfxUIFail, AudioOutput::Sfx); }
    void PlaySFX_Wear() { PlaySFX(sfxWear, AudioOutput::Sfx); }
    // A hit sound through the low-latency mixer; silent where that mixer does not work or the
    // clip is not at its 48000 Hz.
    void TryPlaySFX_WithAboe(std::shared_ptr<engine::AudioClip> clip, AudioOutput output);

    // On: tweens the cut-off to 3200 Hz over 0.5 s (nothing when it is already there). Off: the
    // cut-off goes to 22000 Hz at once and a running on-tween is stopped.
    void TweenLowpass(bool isLowPass, bool isTween);

    void ApplyMusicState(bool on);
    void ApplySFXState(bool on);
    void OnSettingChange(SettingController::BoolSetting setting, bool isOn);

    engine::AudioSource* GetMusicAudioSource();
    engine::AudioSource* GetLobbyMusicAudioSource();

    // Forgets the statics. Test fixtures call it.
    static void ResetStatics();

  protected:
    // Applies the sound settings and follows their changes until the controller is destroyed.
    void Start() override;
    void OnDestroy() override;

  private:
    static engine::Block PreviewMusicRunner(AudioController* self,
                                            std::shared_ptr<engine::AudioClip> clip,
                                            float startTime, std::function<void()> OnPreviewStart,
                                            std::function<void()> OnPreviewEnd);
    static engine::Block SFXManager(AudioController* self, std::shared_ptr<engine::AudioClip> clip,
                                    AudioOutput output);
    void SetMixer(const char* name, float value);
    float ReadMixer(const char* name) const;

    // Whether the missing low-latency mixer has been reported.
    static bool s_saidEffectsOff;

    engine::AudioSource* m_musicSource = nullptr;
    engine::AudioSource* m_lobbySource = nullptr;
    std::shared_ptr<engine::Routine> m_lowpassTween;
    std::shared_ptr<engine::Routine> m_lobbyFade;
    uint64_t m_settingListener = 0;
};

}  // namespace Game
