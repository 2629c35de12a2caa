#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// Registers the store page and its daily gifts. Called by RegisterScreenTypes.
void RegisterStoreScreenTypes(engine::TypeRegistry& registry);

}  // namespace Game
