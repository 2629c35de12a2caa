#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// Registers the reward overlay's component and the navigation bar's slot above it. Called by
// RegisterScreenTypes.
void RegisterRewardScreenTypes(engine::TypeRegistry& registry);

}  // namespace Game
