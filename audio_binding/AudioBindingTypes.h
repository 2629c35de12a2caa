#pragma once

namespace engine {
class TypeRegistry;
}

namespace Oboe {

// Registers the audio binding's scene components (the test screen) with their editor
// references and the handlers its buttons and slider are bound to by name.
void RegisterAudioBindingTypes(engine::TypeRegistry& registry);

}  // namespace Oboe
