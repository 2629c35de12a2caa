#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// The pack panel, the pack list and its entries, the pack unlock dialog and its cover flow.
void RegisterPackScreenTypes(engine::TypeRegistry& registry);

}  // namespace Game
