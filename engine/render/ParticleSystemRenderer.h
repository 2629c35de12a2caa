#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// The renderer of a particle system on the same object. Particles are not simulated, so it
// draws nothing; it keeps what the game sets on it (sortingOrder, material) for the day they
// are.
class ParticleSystemRenderer : public Renderer {};

}  // namespace engine
