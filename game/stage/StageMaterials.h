#pragma once

namespace engine {
class Material;
}

namespace Game {

// Copying between materials, as the backdrops recolour the shared note materials.
namespace StageMaterials {

// `to` takes `from`'s shader, render queue and every property value of `from` (the properties
// `from` has not set keep their values in `to`). The name stays.
void CopyInto(const engine::Material& from, engine::Material& to);

}  // namespace StageMaterials

}  // namespace Game
