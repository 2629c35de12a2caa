#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// Registers the skin page's components. Called by RegisterScreenTypes.
void RegisterSkinScreenTypes(engine::TypeRegistry& registry);

}  // namespace Game
