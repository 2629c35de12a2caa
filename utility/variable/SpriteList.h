#pragma once
#include <memory>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Sprite.h"

namespace QuillbeamGames {

// A data asset holding a list of sprites, authored in content. Main thread only.
class SpriteList : public engine::DataAsset {
  public:
    std::vector<std::shared_ptr<engine::Sprite>> spriteList;

    int Count() const { return static_cast<int>(spriteList.size()); }
    // The sprite at `index`, or nullptr when `index` is below 0 or not below Count.
    std::shared_ptr<engine::Sprite> Get(int index) const;
    // Get of an index drawn from 0 to Count - 1 by engine::Random; nullptr (and no draw) when
    // the list is empty.
    std::shared_ptr<engine::Sprite> GetRandom() const;
};

}  // namespace QuillbeamGames
