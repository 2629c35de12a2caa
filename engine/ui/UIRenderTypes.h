#pragma once

namespace engine {

class TypeRegistry;

// Registers the drawing side of the UI model (mesh effects, rich-text labels, cameras) with their
// stored fields, so templates holding them can be copied. Called by RegisterEngineTypes.
void RegisterUIRenderTypes(TypeRegistry& registry);

}  // namespace engine
