/*
 * Drives one native renderer for one clip. Position, gain and the looping and rendering flags live
 * in the renderer, so getters ask it each time and nothing is cached here. The clip supplies the
 * rate that turns seconds into frames and back. m_functional, set at the end of a successful
 * constructor and cleared by Dispose, guards the renderer calls; without it getters answer false
 * or 0 and setters do nothing.
 */
#include "audio_binding/clip/OboeAudioClipPlayer.h"

#include <cmath>
#include <limits>

#include "audio_binding/clip/OboeAudioClip.h"
#include "audio_binding/clip/Wrapper.h"
#include "engine/Platform.h"

namespace Oboe::Clip {

namespace {
// The native interface takes flags as 32-bit integers.
int32_t Bool(bool v) {
    return v ? 1 : 0;
}
}  // namespace

OboeAudioClipPlayer::OboeAudioClipPlayer(std::shared_ptr<Clip::OboeAudioClip> oboeAudioClip,
                                         bool playing, bool looping, bool oneShot) {
    if (!engine::Platform::IsAndroid()) {
        m_malfunctionCode = MalfunctionCode::PlatformIsNotAndroid;
        return;
    }
    m_oboeAudioClip = std::move(oboeAudioClip);
    void* clip = m_oboeAudioClip ? m_oboeAudioClip->Instance() : nullptr;
    // A clip that is not working has no native clip to render; asking for a renderer of it would
    // only give a renderer that plays nothing.
    if (clip && m_oboeAudioClip->Functional()) {
        // The clip's state is checked here once; the player does not look at it again later.
        m_instance =
            Wrapper::OboeAudioClipRenderer_Ctor(clip, Bool(playing), Bool(looping), Bool(oneShot));
    }
    // Covers a null clip, a clip that is not working and a renderer that could not be made, all
    // with the same code.
    if (!m_instance) {
        m_malfunctionCode = MalfunctionCode::ErrorOnCreating;
        return;
    }
    m_functional = true;
}

bool OboeAudioClipPlayer::Looping() const {
    return m_functional && Wrapper::OboeAudioClipRenderer_GetLooping(m_instance) != 0;
}

void OboeAudioClipPlayer::SetLooping(bool value) {
    if (m_functional) Wrapper::OboeAudioClipRenderer_SetLooping(m_instance, Bool(value));
}

bool OboeAudioClipPlayer::Playing() const {
    return m_functional && Wrapper::OboeAudioClipRenderer_GetRendering(m_instance) != 0;
}

void OboeAudioClipPlayer::SetPlaying(bool value) {
    if (m_functional) Wrapper::OboeAudioClipRenderer_SetRendering(m_instance, Bool(value));
}

void OboeAudioClipPlayer::Play() {
    SetPlaying(true);
}

void OboeAudioClipPlayer::Pause() {
    SetPlaying(false);
}

void OboeAudioClipPlayer::Stop() {
    if (!m_functional) return;
    // Rendering goes off before the rewind; the other order would let the renderer play on from
    // the start in between.
    Wrapper::OboeAudioClipRenderer_SetRendering(m_instance, 0);
    Wrapper::OboeAudioClipRenderer_SetCurrentFrame(m_instance, 0);
}

int OboeAudioClipPlayer::CurrentSample() const {
    return m_functional ? Wrapper::OboeAudioClipRenderer_GetCurrentFrame(m_instance) : 0;
}

void OboeAudioClipPlayer::SetCurrentSample(int frame) {
    if (m_functional) Wrapper::OboeAudioClipRenderer_SetCurrentFrame(m_instance, frame);
}

float OboeAudioClipPlayer::Time() const {
    const float frequency = Frequency();
    // The rate check avoids a division by zero.
    if (!m_functional || frequency <= 0) return 0.0f;
    return static_cast<float>(Wrapper::OboeAudioClipRenderer_GetCurrentFrame(m_instance)) /
           frequency;
}

void OboeAudioClipPlayer::SetTime(float seconds) {
    if (!m_functional) return;
    // The product is taken in double because a float holds whole numbers exactly only up to
    // 16777216, about 350 seconds at 48000 Hz. Truncation is towards zero: 0.5 s at 11025 Hz is
    // 5512.5, so frame 5512. Negative times are passed on as negative frames.
    const double frame = std::trunc(static_cast<double>(seconds) * Frequency());
    // A time that is no number, or one that no int frame can hold, is not a position.
    if (!(std::abs(frame) <= static_cast<double>(std::numeric_limits<int32_t>::max()))) return;
    Wrapper::OboeAudioClipRenderer_SetCurrentFrame(m_instance, static_cast<int32_t>(frame));
}

float OboeAudioClipPlayer::Volume() const {
    return m_functional ? Wrapper::OboeAudioClipRenderer_GetVolume(m_instance) : 0.0f;
}

void OboeAudioClipPlayer::SetVolume(float value) {
    if (m_functional) Wrapper::OboeAudioClipRenderer_SetVolume(m_instance, value);
}

float OboeAudioClipPlayer::Frequency() const {
    return m_oboeAudioClip ? m_oboeAudioClip->Frequency() : 0.0f;
}

void OboeAudioClipPlayer::Dispose() {
    if (!m_functional) return;
    // The renderer reads the clip's buffer, so it is destroyed before the clip reference is
    // dropped. Dropping that reference does not release the native clip, which needs its own
    // Dispose. Frequency answers 0 from here on.
    Wrapper::OboeAudioClipRenderer_Dtor(m_instance);
    m_oboeAudioClip.reset();
    m_malfunctionCode = MalfunctionCode::Disposed;
    m_functional = false;
}

}  // namespace Oboe::Clip
