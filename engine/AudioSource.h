#pragma once
#include <memory>
#include <vector>

#include "engine/AudioVoice.h"
#include "engine/Behaviour.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;
class TypeRegistry;

// A sound player on a scene object. It plays its clip (Play, Pause, UnPause, Stop) with a
// sample-exact position (timeSamples, in clip frames; time, in seconds), and any number of
// overlapping one-shots (PlayOneShot). Its output goes to its mixer group, or straight to the
// device's output without one. The device renders it as the frames advance (AudioDevice).
//
// Play starts the clip from the current position: 0 after Stop or after the clip ran to its
// end, the paused position after Pause, or wherever timeSamples/time put it; Play on a source
// that is already playing starts it again from 0. Only a source that is enabled on an active
// object plays: Play on any other logs a warning and does nothing, and disabling a source stops
// it. isPlaying is true while the clip or a one-shot sounds (a paused source is not playing).
// Main thread only.
class AudioSource : public Behaviour {
  public:
    AudioSource() = default;

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    // Stops the clip (not the one-shots) and rewinds to 0.
    void SetClip(std::shared_ptr<AudioClip> clip);

    void Play();
    // Keeps the position; UnPause (or Play) goes on from there. One-shots pause too.
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot and rewinds to 0.
    void Stop();
    // Plays clip once over whatever plays, at volume × volumeScale, from its start. It follows
    // the source's pitch, mute, group, Pause and Stop, but not its position or loop.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    bool isPlaying() const;
    bool isPaused() const { return m_paused; }

    // Position in clip frames (0 without a clip). Setting it keeps it within the clip.
    int timeSamples() const;
    void SetTimeSamples(int frames);
    // Position in seconds: timeSamples / the clip's frequency. Setting it truncates to a frame.
    float time() const;
    void SetTime(float seconds);

    bool loop() const { return m_loop; }
    void SetLoop(bool value) { m_loop = value; }
    // Linear gain in [0, 1]; 1 by default.
    float volume() const { return m_volume; }
    void SetVolume(float value);
    // Speed (and so pitch) factor in [0, 3]; 1 by default. 0 holds the position.
    float pitch() const { return m_pitch; }
    void SetPitch(float value);
    // A muted source keeps playing (its position moves) at no volume.
    bool mute() const { return m_mute; }
    void SetMute(bool value) { m_mute = value; }
    // Plays the clip when the source is enabled on an active object.
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool value) { m_playOnAwake = value; }
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return m_output; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
        m_output = std::move(group);
    }

    // Device side: whether anything is to be rendered (playing and not paused).
    bool HasSound() const { return !m_paused && isPlaying(); }
    // Adds `frames` output frames of the clip and the one-shots into stereo at outputRate.
    void Render(float* stereo, int frames, int outputRate, std::vector<float>& scratch);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend void RegisterAudioTypes(TypeRegistry& registry);
    struct OneShot {
        AudioVoice voice;
        float volumeScale = 1;
    };
    bool CanPlay(const char* what) const;
    void AttachToDevice();

    // Settings (copied by Instantiate).
    std::shared_ptr<AudioClip> m_clip;
    std::shared_ptr<AudioMixerGroup> m_output;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = true;

    // Playback.
    AudioVoice m_voice;
    int64_t m_position = 0;  // clip frame while the clip is not playing
    bool m_playing = false;
    bool m_paused = false;
    std::vector<OneShot> m_oneShots;
};

}  // namespace engine
