#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Game {

// Registers the workshop's own-music bar and its source chooser. Called by RegisterScreenTypes.
void RegisterWorkshopScreenTypes(engine::TypeRegistry& registry);

}  // namespace Game
