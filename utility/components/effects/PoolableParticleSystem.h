#pragma once
#include "engine/Handle.h"
#include "engine/ParticleSystem.h"
#include "utility/components/effects/PoolableVfx.h"

namespace QuillbeamGames {

// A pooled particle effect: the particle system on the same object.
class PoolableParticleSystem : public PoolableVfx {
  public:
    // Fetched on first use and again once the cached one no longer exists.
    engine::ParticleSystem* particleSystem();

    void StopVfx() override;
    void PlayVfx() override;
    bool IsVfxPlaying() override;

  private:
    engine::Handle<engine::ParticleSystem> m_particleSystem;
};

}  // namespace QuillbeamGames
