#pragma once

namespace engine {

class TypeRegistry;

// Registers the effect stand-ins (particle system, timeline director).
void RegisterEffectTypes(TypeRegistry& registry);

}  // namespace engine
