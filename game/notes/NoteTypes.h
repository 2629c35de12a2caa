#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// Registers the run's scene objects with their fields so that pools can copy them: the note
// objects, the path road and the rider (and the engine's renderers they use).
void RegisterNoteTypes(engine::TypeRegistry& registry);

}  // namespace Game
