#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// Registers the skin system, the skins of the three kinds (mapper entities with their stored
// members), the worn set and the rider's skin components.
void RegisterSkinTypes(engine::TypeRegistry& registry);

}  // namespace Game
