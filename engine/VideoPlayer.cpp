#include "engine/VideoPlayer.h"

#include <algorithm>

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

}  // namespace engine
