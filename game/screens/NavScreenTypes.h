#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// Registers the navigation bar, its buttons and the page swipe's components. Called by
// RegisterScreenTypes.
void RegisterNavScreenTypes(engine::TypeRegistry& registry);

}  // namespace Game
