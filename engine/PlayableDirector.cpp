/*
 * Advances a play clock by frame time and settles what happens at the duration; Play and Stop both
 * return it to zero.
 */
#include "engine/PlayableDirector.h"

#include "engine/Engine.h"

namespace engine {

void PlayableDirector::Play() {
    m_state = PlayState::Playing;
    m_time = 0;
    ++m_playCount;
}

void PlayableDirector::Stop() {
    m_state = PlayState::Paused;
    m_time = 0;
    ++m_stopCount;
}

void PlayableDirector::Update() {
    if (m_state != PlayState::Playing) return;
    m_time += Time::deltaTime();
    if (m_time >= duration && extrapolationMode == DirectorWrapMode::Hold) {
        // The state stays Playing, so later updates add time and are clamped here again.
        m_time = duration;
    } else if (m_time >= duration) {
        m_state = PlayState::Paused;
        m_time = 0;
    }
}

}  // namespace engine
