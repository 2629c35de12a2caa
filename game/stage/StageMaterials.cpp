/*
 * Overwrites one material's look with another's, in place, so holders of the target see the
 * change.
 */
#include "game/stage/StageMaterials.h"

#include "engine/render/Material.h"

namespace Game::StageMaterials {

void CopyInto(const engine::Material& from, engine::Material& to) {
    // Copying onto itself would set properties in the very collections being walked.
    if (&from == &to) return;
    to.shader = from.shader;
    to.renderQueue = from.renderQueue;
    for (const auto& [id, value] : from.floats()) to.SetFloat(id, value);
    for (const auto& [id, value] : from.vectors()) to.SetVector(id, value);
    for (const auto& [id, value] : from.textures()) to.SetTexture(id, value);
}

}  // namespace Game::StageMaterials
