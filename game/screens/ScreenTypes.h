#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// The page framework's types and the game's screens, with the handlers the view data binds.
void RegisterScreenTypes(engine::TypeRegistry& registry);

}  // namespace Game
