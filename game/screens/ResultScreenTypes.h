#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// Registers the result page, the top bar, its coin counter and the level-up overlay. Called by
// RegisterScreenTypes, after the utility layer's types that their templates use.
void RegisterResultScreenTypes(engine::TypeRegistry& registry);

}  // namespace Game
