#pragma once

namespace engine {
class TypeRegistry;
}

namespace QuillbeamGames {

// Registers the utility library's UI and sound components and assets (palettes, gradient, text
// effects, hyperlinks, simple audio) with their stored fields. Called by RegisterUtilityTypes.
void RegisterUtilityUITypes(engine::TypeRegistry& registry);

}  // namespace QuillbeamGames
