#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// Registers the first gift's component. Called by RegisterScreenTypes.
void RegisterGiftScreenTypes(engine::TypeRegistry& registry);

}  // namespace Game
