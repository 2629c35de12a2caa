#pragma once
#include "engine/DataAsset.h"
#include "gamesystem/IApplicationLifeCycle.h"

namespace QuillbeamGames::GameSystem {

// Base of systems that are data assets. The controller drives a run-time copy of each listed
// asset, never the listed asset itself.
class AssetLifeCycle : public engine::DataAsset, public IApplicationLifeCycle {
  public:
    AssetLifeCycle() = default;
    void Init() override = 0;
    void OnApplicationUpdate() override {}
    void OnEnterLobby() override {}
    void OnGamePlayUpdate() override {}
    void OnUnPauseGamePlayUpdate() override {}
};

}  // namespace QuillbeamGames::GameSystem
