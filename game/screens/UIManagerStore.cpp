/*
 * Turns the index of a store coin picture into a sprite resource id, cutting the sprite out of the
 * text sprite set's texture the first time and finding it under that id afterwards.
 */
#include <string>

#include "engine/DataAsset.h"
#include "engine/Sprite.h"
#include "engine/ui/TextSpriteSet.h"
#include "game/screens/UIManager.h"

namespace Game {

namespace {
// The "Default" set's pictures the store shows, by index: the coin.
constexpr const char* kStoreSodaNames[] = {"coin"};
constexpr const char* kStoreSodaPrefix = "Store/Soda";
}  // namespace

std::string UIManager::GetStoreSodaSprite(int index) {
    // Index 0 gives "Store/Soda0"; with one name in the table, -1 and 1 are both refused here,
    // before the table is read.
    if (index < 0 || index >= static_cast<int>(std::size(kStoreSodaNames))) return "";
    const std::string id = kStoreSodaPrefix + std::to_string(index);
    if (engine::Resources::Load(id)) return id;
    auto set = engine::Resources::Load<engine::TextSpriteSet>(
        std::string(engine::TextSpriteSet::kResourcePrefix) + "Default");
    const auto* entry = set ? set->Find(std::string(kStoreSodaNames[index])) : nullptr;
    if (!entry) return "";
    auto sprite = engine::Sprite::Create(set->texture(), entry->rect, {0.5f, 0.5f});
    if (!sprite) return "";
    engine::Resources::Register(id, sprite);
    return id;
}

}  // namespace Game
