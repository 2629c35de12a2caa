/*
 * Hands out sprites by index or at random; the random path also goes through Get, so both share
 * its bounds check.
 */
#include "utility/variable/SpriteList.h"

#include "engine/Random.h"

namespace QuillbeamGames {

std::shared_ptr<engine::Sprite> SpriteList::Get(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return spriteList[static_cast<size_t>(index)];
}

std::shared_ptr<engine::Sprite> SpriteList::GetRandom() const {
    if (spriteList.empty()) return nullptr;
    return Get(engine::Random::Range(0, Count()));
}

}  // namespace QuillbeamGames
