#pragma once

namespace engine {

class TypeRegistry;

// Registers the UI model's components (rectangles, canvases, graphics, controls, animators,
// the event system) with their stored fields, so templates holding them can be copied and
// built from content.
void RegisterUITypes(TypeRegistry& registry);

// Puts the UI model's process-wide state back to its defaults (screen, graphic registry,
// layout requests, layer names). Test fixtures call it.
void ResetUIState();

}  // namespace engine
