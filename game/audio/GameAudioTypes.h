#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// Registers the audio controller and the beat clock.
void RegisterGameAudioTypes(engine::TypeRegistry& registry);

}  // namespace Game
