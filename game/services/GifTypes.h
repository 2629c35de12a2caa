#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// Registers the run GIF's component. Called by RegisterGameTypes.
void RegisterGifTypes(engine::TypeRegistry& registry);

}  // namespace Game
