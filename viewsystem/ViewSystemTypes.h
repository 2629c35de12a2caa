#pragma once

namespace engine {
class TypeRegistry;
}

namespace ViewSystem {

// Registers the page framework's components (and the engine's UI model they stand on) with
// their stored fields, so element templates can be copied by the pools and built from content.
void RegisterViewSystemTypes(engine::TypeRegistry& registry);

// Puts every static of the framework back to its default (test fixtures).
void ResetViewSystemStatics();

}  // namespace ViewSystem
