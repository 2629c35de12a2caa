#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// Registers the song screens' components (rows, the pack song list, the pack folder) and the
// notification dots.
void RegisterSongScreenTypes(engine::TypeRegistry& registry);

}  // namespace Game
