#pragma once

namespace QuillbeamGames::GameSystem {

// A system driven by the application controller: initialised once at start-up, told of every
// lobby entry, and updated every frame (always; while a run plays unpaused; while a run is on).
class IApplicationLifeCycle {
  public:
    virtual ~IApplicationLifeCycle() = default;
    virtual void Init() = 0;
    virtual void OnEnterLobby() = 0;
    virtual void OnApplicationUpdate() = 0;
    virtual void OnGamePlayUpdate() = 0;
    virtual void OnUnPauseGamePlayUpdate() = 0;
};

}  // namespace QuillbeamGames::GameSystem
