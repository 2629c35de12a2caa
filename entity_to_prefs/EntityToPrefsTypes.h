#pragma once

namespace engine {
class TypeRegistry;
}

namespace EntityToPrefs {

// Registers the preference mapper's own types (the state asset and its enumerations).
void RegisterEntityToPrefsTypes(engine::TypeRegistry& registry);

}  // namespace EntityToPrefs
