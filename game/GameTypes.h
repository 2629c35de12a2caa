#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// Registers the game's player-data types: settings, currencies, the store system and the
// enumerations stored or reported by name.
void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace Game
