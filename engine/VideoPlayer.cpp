/*
 * Holds a clip's name and raises prepareCompleted from Update once the engine's frame count has
 * passed the frame SetClip noted; mute flags sit apart in a vector whose size is the track count.
 */
#include "engine/VideoPlayer.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

void VideoPlayer::SetAudioTrackCount(int count) {
    m_muted.resize(static_cast<size_t>(std::max(count, 0)), false);
}

bool VideoPlayer::GetDirectAudioMute(int track) const {
    if (track < 0 || track >= audioTrackCount()) return false;
    return m_muted[static_cast<size_t>(track)];
}

void VideoPlayer::SetDirectAudioMute(int track, bool mute) {
    if (track < 0 || track >= audioTrackCount()) return;
    m_muted[static_cast<size_t>(track)] = mute;
}

void VideoPlayer::SetClip(const std::string& clip) {
    m_clip = clip;
    m_prepared = false;
    const Engine* e = Engine::TryCurrent();
    m_clipFrame = clip.empty() ? -1 : (e ? e->frameCount() : 0);
}

void VideoPlayer::Update() {
    if (m_clipFrame < 0 || m_prepared) return;
    const Engine* e = Engine::TryCurrent();
    if (e && e->frameCount() <= m_clipFrame) return;
    // Both fields change before the event, so a listener that calls SetClip starts a new wait that
    // nothing here overwrites.
    m_prepared = true;
    m_clipFrame = -1;
    prepareCompleted.Invoke(*this);
}

}  // namespace engine
