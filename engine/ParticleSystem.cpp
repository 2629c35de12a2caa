/*
 * Play restarts the clock even in mid-play; while loop is set Update leaves it alone, so only Stop
 * ends the play.
 */
#include "engine/ParticleSystem.h"

#include "engine/Engine.h"

namespace engine {

void ParticleSystem::Play() {
    m_playing = true;
    m_time = 0;
    ++m_playCount;
}

void ParticleSystem::Stop() {
    m_playing = false;
    ++m_stopCount;
}

void ParticleSystem::Update() {
    if (!m_playing || loop) return;
    m_time += Time::deltaTime();
    if (m_time >= duration) m_playing = false;
}

}  // namespace engine
