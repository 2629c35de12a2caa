#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// The stage's types: the backdrops, their controller and data, the scene roots' switch.
void RegisterStageTypes(engine::TypeRegistry& registry);

}  // namespace Game
