#pragma once
#include "gamesystem/AssetLifeCycle.h"

namespace Game {

// An empty data-asset system kept beside the currencies; its Init does nothing.
class StoreSystem : public QuillbeamGames::GameSystem::AssetLifeCycle {
  public:
    void Init() override {}
};

}  // namespace Game
