#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// Registers the home page's components. Called by RegisterScreenTypes.
void RegisterHomeScreenTypes(engine::TypeRegistry& registry);

}  // namespace Game
