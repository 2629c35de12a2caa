/*
 * Drives the pooled effect's play, stop and playing checks through the particle system on the same
 * object.
 */
#include "utility/components/effects/PoolableParticleSystem.h"

#include "engine/GameObject.h"

namespace QuillbeamGames {

engine::ParticleSystem* PoolableParticleSystem::particleSystem() {
    if (auto* cached = m_particleSystem.Get()) return cached;
    m_particleSystem.Reset(GetComponent<engine::ParticleSystem>());
    return m_particleSystem.Get();
}

void PoolableParticleSystem::StopVfx() {
    if (auto* ps = particleSystem()) ps->Stop();
}

void PoolableParticleSystem::PlayVfx() {
    if (auto* ps = particleSystem()) ps->Play();
}

bool PoolableParticleSystem::IsVfxPlaying() {
    auto* ps = particleSystem();
    // No particle system counts as not playing, so the per-frame check can still give the effect
    // back.
    return ps && ps->isPlaying();
}

}  // namespace QuillbeamGames
