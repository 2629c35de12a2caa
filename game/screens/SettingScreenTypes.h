#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// Registers the settings window's components and the problem-report form. Called by
// RegisterScreenTypes.
void RegisterSettingScreenTypes(engine::TypeRegistry& registry);

}  // namespace Game
