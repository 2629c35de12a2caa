#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Block.h"
#include "engine/Handle.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

namespace QuillbeamGames {

// The shared simple audio player: one music source, one looping lobby-music source and a pool of
// sound-effect sources on one object that lives across scene loads, routed to the groups of the
// mixer "SimpleAudio/Mixer" from the resources, with mute switches for music and for sound
// effects kept in the platform's preference store (not through the game's preference facade).
// Without the mixer it still plays, with no group routing, and both mute switches drive the
// listener volume. Main thread only.
class SimpleAudio : public engine::Behaviour {
  public:
    enum class AudioOutput : int32_t { Sfx = 0, Voice = 1 };

    static constexpr const char* PP_IsMusicMute = "IsMusicMute";
    static constexpr const char* PP_IsSfxMute = "PP_IsSfxMute";
    static constexpr const char* kMixerPath = "SimpleAudio/Mixer";
    // The mixer volume of a muted group, in decibels.
    static constexpr float kMutedDb = -80.0f;

    SimpleAudio() = default;

    // The shared instance; made by Initiate on first use and again after it was destroyed.
    static SimpleAudio* Instance();
    // Makes the shared object, loads the mixer, reads its groups and volumes and applies both
    // mute switches.
    static SimpleAudio* Initiate();
    // Forgets the instance, the mixer and its groups. Test fixtures call it.
    static void ResetForTests();

    // The switches as stored: the integer under their key is 1 when muted (default 0). Setting
    // one stores 1 or 0 and applies it at once.
    static bool IsMusicMute();
    static void SetIsMusicMute(bool value);
    static bool IsSfxMute();
    static void SetIsSfxMute(bool value);
    // Muted: the exposed volumes "Music" and "LobbyMusic" ("Sfx" and "Voice") go to -80 dB, else
    // back to the volumes read when the mixer loaded. Without a mixer: listener volume 0 or 1.
    static void ApplyMusicState();
    static void ApplySFXState();

    void PlayMusic(std::shared_ptr<engine::AudioClip> clip);
    // Like PlayMusic, from 10 seconds in.
    void PlayMusicPreview(std::shared_ptr<engine::AudioClip> clip);
    void StopMusic();
    void PlayLobbyMusic(std::shared_ptr<engine::AudioClip> clip);
    void StopLobbyMusic();
    bool IsMusicPlaying() const;
    bool IsMusicPlaying(const std::shared_ptr<engine::AudioClip>& clip) const;
    // Play time over clip length; 0 without a clip.
    float GetMusicProgress() const;
    float GetMusicPlayTime() const;

    engine::AudioSource* GetMusicAudioSource();
    engine::AudioSource* GetLobbyMusicAudioSource();
    // The oldest idle sound-effect source, or a new one.
    engine::AudioSource* GetAvailableSource();

    // Plays a sound effect on a pooled source (nothing for an absent clip).
    void PlaySFX(std::shared_ptr<engine::AudioClip> clip, AudioOutput output = AudioOutput::Sfx);
    // One clip of the list, picked uniformly through the engine's random source; an empty list
    // plays nothing.
    void PlaySFX(const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                 AudioOutput output = AudioOutput::Sfx);
    // The body of one sound effect: plays it and hands its source back to the pool once it ends.
    engine::Block SFXManager(std::shared_ptr<engine::AudioClip> clip,
                             AudioOutput output = AudioOutput::Sfx);

    void Start() override;

    // Idle sound-effect sources, oldest first.
    const std::deque<engine::Handle<engine::AudioSource>>& idleSources() const { return sources; }

    static inline engine::Handle<SimpleAudio> _instance;
    static inline std::shared_ptr<engine::AudioMixer> mixer;
    static inline std::shared_ptr<engine::AudioMixerGroup> musicMixerGroup;
    static inline std::shared_ptr<engine::AudioMixerGroup> lobbyMixerGroup;
    static inline std::shared_ptr<engine::AudioMixerGroup> sfxMixerGroup;
    static inline std::shared_ptr<engine::AudioMixerGroup> voiceMixerGroup;
    static inline float oriVolumeSFX = 0;
    static inline float oriVolumeVoice = 0;
    static inline float oriVolumeMusic = 0;
    static inline float oriVolumeLobby = 0;

  private:
    static engine::Block SfxBody(engine::Handle<SimpleAudio> self,
                                 std::shared_ptr<engine::AudioClip> clip, AudioOutput output);
    engine::AudioSource* NewSource();

    std::deque<engine::Handle<engine::AudioSource>> sources;
    engine::Handle<engine::AudioSource> _musicAudioSource;
    engine::Handle<engine::AudioSource> _lobbyMusicAudioSource;
};

}  // namespace QuillbeamGames
