/*
 * Keeps one voice for the clip and a list of voices for the one-shots, and mixes them into the
 * buffer passed to Render. Play and PlayOneShot set up the state and attach the source to the
 * device; Render then moves the positions and clears m_playing when the clip ends. One pause flag
 * covers the clip and the one-shots alike. The clip field can change without SetClip, so the
 * voice's clip is compared with it before playing, seeking or rendering.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioClip.h"
#include "engine/AudioDevice.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    m_clip = std::move(clip);
    m_playing = false;
    // One-shots that are paused stay paused; with none left, the flag has nothing to hold.
    if (m_oneShots.empty()) m_paused = false;
    m_voice.Start(m_clip, 0);
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("AudioSource.") + what + ": can not play a disabled audio source (" +
                 (gameObject() ? gameObject()->GetName() : std::string("no object")) + ")");
    return false;
}

void AudioSource::AttachToDevice() {
    if (auto* e = Engine::TryCurrent()) e->Audio().Attach(*this);
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!m_clip || m_clip->samples() <= 0) return;
    if (m_voice.clip() != m_clip) m_voice.Start(m_clip, 0);  // a clip written by reflection
    // Only a source that is already playing rewinds; a paused or stopped one goes on from where
    // the voice stands.
    if (m_playing && !m_paused) m_voice.Seek(0);
    m_playing = true;
    m_paused = false;
    AttachToDevice();
}

void AudioSource::Pause() {
    if (m_playing || !m_oneShots.empty()) m_paused = true;
}

void AudioSource::UnPause() {
    if (!m_paused) return;
    m_paused = false;
    if (isActiveAndEnabled()) AttachToDevice();
}

void AudioSource::Stop() {
    m_playing = false;
    m_paused = false;
    m_oneShots.clear();
    m_voice.Seek(0);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource.PlayOneShot was called with a null audio clip");
        return;
    }
    if (!CanPlay("PlayOneShot") || clip->samples() <= 0) return;
    OneShot shot;
    shot.voice.Start(std::move(clip), 0);
    // std::max would hand back a NaN scale, because NaN compares false with 0, so it is turned
    // into silence first.
    shot.volumeScale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    m_oneShots.push_back(std::move(shot));
    AttachToDevice();
}

bool AudioSource::isPlaying() const {
    return !m_paused && (m_playing || !m_oneShots.empty());
}

int AudioSource::timeSamples() const {
    if (!m_clip || m_voice.clip() != m_clip) return 0;
    return static_cast<int>(m_voice.frame());
}

void AudioSource::SetTimeSamples(int frames) {
    if (!m_clip || m_clip->samples() <= 0) return;
    if (m_voice.clip() != m_clip) m_voice.Start(m_clip, 0);
    // The highest position is the last frame, so a clip of 100 frames takes at most 99.
    m_voice.Seek(std::clamp(frames, 0, m_clip->samples() - 1));
}

float AudioSource::time() const {
    if (!m_clip || m_clip->frequency() <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(timeSamples()) / m_clip->frequency());
}

void AudioSource::SetTime(float seconds) {
    if (!m_clip || std::isnan(seconds)) return;
    // Clamping before the cast keeps a huge time from overflowing int. At 44100 Hz, 0.5 seconds
    // becomes frame 22050.
    const double frames = std::clamp(static_cast<double>(seconds) * m_clip->frequency(), 0.0,
                                     static_cast<double>(m_clip->samples()));
    SetTimeSamples(static_cast<int>(frames));
}

void AudioSource::SetVolume(float value) {
    if (std::isnan(value)) return;
    m_volume = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float value) {
    if (std::isnan(value)) return;
    m_pitch = std::clamp(value, 0.0f, 3.0f);
}

void AudioSource::Render(float* stereo, int frames, int outputRate, std::vector<float>& scratch) {
    if (m_paused) return;
    const float gain = m_mute ? 0.0f : m_volume;
    if (m_playing) {
        if (m_voice.clip() != m_clip) m_voice.Start(m_clip, 0);
        if (!m_voice.Render(stereo, frames, outputRate, m_pitch, m_loop, gain, scratch)) {
            m_playing = false;
            // The ended voice stands at the clip's end, where a later Play would render nothing,
            // so it goes back to 0.
            m_voice.Seek(0);
        }
    }
    for (auto& shot : m_oneShots) {
        if (!shot.voice.Render(stereo, frames, outputRate, m_pitch, false, gain * shot.volumeScale,
                               scratch)) {
            // Only marks the one-shot as finished; erasing it here would invalidate the loop's
            // iterators.
            shot.voice.Clear();
        }
    }
    std::erase_if(m_oneShots, [](const OneShot& s) { return !s.voice.clip(); });
}

void AudioSource::OnEnable() {
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
