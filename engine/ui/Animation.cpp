/*
 * Tracks one playing clip by name with its elapsed time: Play sets both, Update adds frame time
 * until the length is reached, and an empty name means nothing plays.
 */
#include "engine/ui/Animation.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

bool Animation::HasClip(const std::string& clip) const {
    return std::any_of(m_Clips.begin(), m_Clips.end(),
                       [&](const AnimationClip& c) { return c.name == clip; });
}

bool Animation::Play() {
    return Play(m_Clip);
}

bool Animation::Play(const std::string& clip) {
    // Tested before anything changes, so an unknown name leaves the current clip running.
    if (!HasClip(clip)) {
        Log::Warning("Animation.Play: the animation has no clip called \"" + clip + "\"");
        return false;
    }
    m_playing = clip;
    m_time = 0;
    ++m_playCounts[clip];
    return true;
}

void Animation::Stop() {
    m_playing.clear();
    m_time = 0;
}

int Animation::PlayCount(const std::string& clip) const {
    auto it = m_playCounts.find(clip);
    return it == m_playCounts.end() ? 0 : it->second;
}

void Animation::OnEnable() {
    if (m_PlayAutomatically && !m_Clip.empty()) Play();
}

void Animation::Update() {
    if (m_playing.empty()) return;
    m_time += Time::deltaTime();
    auto it = std::find_if(m_Clips.begin(), m_Clips.end(),
                           [&](const AnimationClip& c) { return c.name == m_playing; });
    // Looked up by name each frame, so a clip removed while playing stops here; one of length 0
    // stops on its first Update.
    if (it == m_Clips.end() || m_time >= it->length) Stop();
}

}  // namespace engine
