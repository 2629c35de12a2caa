#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// Registers the song records, the chart values, their enumerations and the song library.
void RegisterSongTypes(engine::TypeRegistry& registry);

}  // namespace Game
