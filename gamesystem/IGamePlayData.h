#pragma once
#include <memory>

#include "engine/Block.h"
#include "kestrel/IReturn.h"

namespace QuillbeamGames::GameSystem {

class GamePlayController;
class ApplicationController;

// The per-run data that the run controller drives from lobby to result. Blocks returned by the
// hooks run on the run controller's tasklets; an empty block handle counts as none.
class IGamePlayData {
  public:
    virtual ~IGamePlayData() = default;
    virtual GamePlayController* gamePlayController() const = 0;
    virtual void SetGamePlayController(GamePlayController* controller) = 0;
    virtual ApplicationController* applicationController() const = 0;
    virtual void SetApplicationController(ApplicationController* controller) = 0;
    virtual void Init() = 0;
    virtual void OnChangeGamePlayData_Launch() = 0;
    virtual void OnChangeGamePlayData_Retire() = 0;
    virtual void OnEnterLobby() = 0;
    virtual void OnGameValueReset() = 0;
    virtual engine::Block OnEnterGame() = 0;
    virtual engine::Block GamePlay() = 0;
    virtual void OnLeaveGame() = 0;
    virtual void OnGameSuccess() = 0;
    virtual void OnGameLose() = 0;
    virtual engine::Block GameResult() = 0;
    virtual void OnGameEnd() = 0;
    virtual void OnGameFaild() = 0;
    // Reports the player's choice through `result`: true continues the run; false, or nothing,
    // ends it as lost.
    virtual engine::Block OnContinueFlow(
        std::shared_ptr<Dunmere::Kestrel::IReturn<bool>> result) = 0;
    virtual bool IsContinueAvailable() const = 0;
    virtual void OnContinue() = 0;
    virtual void OnGUI() = 0;
};

}  // namespace QuillbeamGames::GameSystem
