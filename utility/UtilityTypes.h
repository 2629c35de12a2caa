#pragma once

namespace engine {
class TypeRegistry;
}

namespace QuillbeamGames {

// Registers the types of the utility library into a registry.
void RegisterUtilityTypes(engine::TypeRegistry& registry);

}  // namespace QuillbeamGames
