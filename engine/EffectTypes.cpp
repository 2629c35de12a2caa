/*
 * Describes the two effect components to the type registry, each with Behaviour as its base, so
 * that code driven by registered fields, such as Engine::Instantiate, can reach the values listed
 * here.
 */
#include "engine/EffectTypes.h"

#include "engine/ParticleSystem.h"
#include "engine/PlayableDirector.h"
#include "engine/TypeRegistry.h"

namespace engine {

void RegisterEffectTypes(TypeRegistry& registry) {
    registry.Class<ParticleSystem>("Engine.ParticleSystem")
        .Base<Behaviour>()
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("startColor", &ParticleSystem::startColor);
    registry.Class<PlayableDirector>("Engine.Playables.PlayableDirector")
        .Base<Behaviour>()
        .Field("duration", &PlayableDirector::duration)
        .Field("extrapolationMode", &PlayableDirector::extrapolationMode);
}

}  // namespace engine
