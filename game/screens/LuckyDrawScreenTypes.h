#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game {

// The lucky draw's page, its cells and the home page's lucky-draw button.
void RegisterLuckyDrawScreenTypes(engine::TypeRegistry& registry);

}  // namespace Game
