#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// The text, control and decorative widgets that screens place on their elements.
void RegisterWidgetTypes(engine::TypeRegistry& registry);

}  // namespace Game
