#pragma once
#include "engine/Behaviour.h"
#include "gamesystem/IApplicationLifeCycle.h"

namespace QuillbeamGames::GameSystem {

// Base of systems that are scene components. Found at start-up on every loaded scene, active
// or not; templates outside a scene are never found.
class ComponentLifeCycle : public engine::Behaviour, public IApplicationLifeCycle {
  public:
    void Init() override = 0;
    void OnApplicationUpdate() override {}
    void OnEnterLobby() override {}
    void OnGamePlayUpdate() override {}
    void OnUnPauseGamePlayUpdate() override {}
};

}  // namespace QuillbeamGames::GameSystem
