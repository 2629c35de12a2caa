#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// Registers the run data with its injected members.
void RegisterRunTypes(engine::TypeRegistry& registry);

}  // namespace Game
