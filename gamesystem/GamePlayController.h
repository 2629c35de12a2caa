#pragma once
#include <memory>

#include "engine/Block.h"
#include "engine/Object.h"
#include "kestrel/Executor.h"
#include "kestrel/Tasklet.h"

namespace QuillbeamGames::GameSystem {

class ApplicationController;
class IGamePlayData;

// The run controller: owns the run's flags, its two executors and the run's task, and calls the
// run data's hooks in their fixed order (value reset, enter, play, leave, success or lose,
// result, end), with the fail flow and its optional continue prompt.
class GamePlayController : public engine::Object {
  public:
    GamePlayController(ApplicationController* owner, IGamePlayData* gamePlayData);
    GamePlayController(const GamePlayController&) = delete;
    GamePlayController& operator=(const GamePlayController&) = delete;

    // Retires the current run data (if any) and launches the new one.
    void ChangeGamePlayData(IGamePlayData* gamePlayData);
    IGamePlayData* GetGamePlayData() const { return currentGamePlayData; }
    template <class T>
    T* GetGamePlayData() const {
        return dynamic_cast<T*>(currentGamePlayData);
    }

    void OnEnterLobby();
    // Prepares a run with the two runner blocks and returns the run's task executor.
    std::shared_ptr<Dunmere::Kestrel::Executor> GamePlayControllerCoreLoop(
        engine::Block gamePlayUpdate, engine::Block unPauseGamePlayUpdate);

    // Run controls.
    void SuccessGamePlay();
    void QuitGamePlay();
    void FailedGamePlay();
    void EnterPause() { isPause = true; }
    void ResumePause() { isPause = false; }

    bool isInResult() const { return gameResultTasklet && !gameResultTasklet->Finished(); }
    bool IsGaming() const { return isGaming; }
    bool IsPause() const { return isPause; }
    bool IsContinueing() const { return isContinueing; }
    bool IsQuiting() const { return isQuiting; }
    bool IsFailed() const { return isFailed; }
    const std::shared_ptr<Dunmere::Kestrel::Tasklet>& GameResultTasklet() const {
        return gameResultTasklet;
    }

    void AddToUpdateExecuter(std::shared_ptr<Dunmere::Kestrel::IResumable> resumable);
    void AddToUnpauseUpdateExecuter(std::shared_ptr<Dunmere::Kestrel::IResumable> resumable);
    void RemoveFromUpdateExecuter(const std::shared_ptr<Dunmere::Kestrel::IResumable>& resumable);
    void RemoveFromUnpauseUpdateExecuter(
        const std::shared_ptr<Dunmere::Kestrel::IResumable>& resumable);

    // Stepped while the run is neither paused nor in its continue prompt.
    std::shared_ptr<Dunmere::Kestrel::Executor> gamePlayUpdateExecuter;
    // Stepped in every step of a run.
    std::shared_ptr<Dunmere::Kestrel::Executor> gamePlayUnpauseUpdateExecuter;

  private:
    static engine::Block EnterGame(GamePlayController* self);
    static engine::Block GamePlayTask(GamePlayController* self);
    static engine::Block GameFaildFlow(GamePlayController* self);

    IGamePlayData* currentGamePlayData = nullptr;
    ApplicationController* _applicationController;
    bool isGaming = false;
    bool isPause = false;
    bool isContinueing = false;
    bool isQuiting = false;
    bool isFailed = false;
    bool m_failFlowActive = false;  // a fail flow is waiting for its first step or running
    std::shared_ptr<Dunmere::Kestrel::Tasklet> gameResultTasklet;
};

}  // namespace QuillbeamGames::GameSystem
