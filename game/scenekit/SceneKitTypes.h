#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// The scene kit's components: lane hints, beat and spectrum visuals, sliders, the key table.
void RegisterSceneKitTypes(engine::TypeRegistry& registry);

}  // namespace Game
