/*
 * Carries one run from entry to result as blocks that executors step. GamePlayControllerCoreLoop
 * clears the shared flags and hands back a task that goes through EnterGame into GamePlayTask. The
 * run controls do not call the closing hooks themselves: they set flags, and GamePlayTask acts on
 * them when it is next stepped. A failure first goes through GameFaildFlow, queued on the unpause
 * executor, which either lets play go on or clears isGaming so that the run ends as lost.
 */
#include "gamesystem/GamePlayController.h"

#include <stdexcept>

#include "engine/Log.h"
#include "gamesystem/ApplicationController.h"
#include "gamesystem/IGamePlayData.h"
#include "kestrel/BlockMonad.h"
#include "kestrel/ExecutorExtensions.h"

namespace QuillbeamGames::GameSystem {

using Dunmere::Kestrel::Executor;
using Dunmere::Kestrel::ExecutorExtensions;
using Dunmere::Kestrel::IResumable;
using Dunmere::Kestrel::Tasklet;

// Null run data throws here too, so a finished controller has run data; its launch hook runs while
// the controller is still being built.
GamePlayController::GamePlayController(ApplicationController* owner, IGamePlayData* gamePlayData)
    : gamePlayUpdateExecuter(std::make_shared<Executor>()),
      gamePlayUnpauseUpdateExecuter(std::make_shared<Executor>()),
      _applicationController(owner) {
    ChangeGamePlayData(gamePlayData);
}

void GamePlayController::ChangeGamePlayData(IGamePlayData* gamePlayData) {
    // Checked before the retire hook, so a rejected null leaves the current run data in place.
    if (!gamePlayData) throw std::invalid_argument("ChangeGamePlayData needs a run data");
    if (currentGamePlayData) currentGamePlayData->OnChangeGamePlayData_Retire();
    currentGamePlayData = gamePlayData;
    currentGamePlayData->OnChangeGamePlayData_Launch();
}

void GamePlayController::OnEnterLobby() {
    if (currentGamePlayData) currentGamePlayData->OnEnterLobby();
}

std::shared_ptr<Executor> GamePlayController::GamePlayControllerCoreLoop(
    engine::Block gamePlayUpdate, engine::Block unPauseGamePlayUpdate) {
    isPause = false;
    isContinueing = false;
    isQuiting = false;
    isFailed = false;
    // A fail flow dropped before its end does not clear this flag; left set, it would make
    // FailedGamePlay queue nothing in the next run.
    m_failFlowActive = false;
    currentGamePlayData->OnGameValueReset();
    gamePlayUpdateExecuter->Clear();
    gamePlayUnpauseUpdateExecuter->Clear();
    ExecutorExtensions::Add(*gamePlayUpdateExecuter, std::move(gamePlayUpdate));
    ExecutorExtensions::Add(*gamePlayUnpauseUpdateExecuter, std::move(unPauseGamePlayUpdate));
    auto task = std::make_shared<Executor>();
    ExecutorExtensions::Add(*task, EnterGame(this));
    return task;
}

engine::Block GamePlayController::EnterGame(GamePlayController* self) {
    engine::Block enter = self->currentGamePlayData->OnEnterGame();
    if (enter) {
        co_yield enter;
    } else {
        co_yield nullptr;
    }
    // Must be set before GamePlayTask starts, whose loop would otherwise end at once and count the
    // run as won.
    self->isGaming = true;
    co_yield GamePlayTask(self);
}

engine::Block GamePlayController::GamePlayTask(GamePlayController* self) {
    IGamePlayData& data = *self->currentGamePlayData;
    auto gamePlayTasklet = std::make_shared<Tasklet>(data.GamePlay());
    while (!self->isQuiting && self->isGaming) {
        // A finished play block does not end the run: the error is logged on each step until a run
        // control or the fail flow ends the loop.
        if (gamePlayTasklet->Finished()) {
            engine::Log::Error(
                "gamePlayTasklet is finished, Remember to call   "
                "gamePlayController.SuccessGamePlay(); in the end "
                "of GamePlay IEnumrator");
        } else {
            gamePlayTasklet->Resume(Tasklet::Delta());
        }
        co_yield nullptr;
    }
    data.OnLeaveGame();
    // Quit is tested before failure, so with isQuiting and isFailed both true only OnLeaveGame and
    // OnGameEnd run, with no lose hook and no result.
    if (self->isQuiting) {
        self->isQuiting = false;
        data.OnGameEnd();
        self->isGaming = false;
        co_return;
    }
    if (self->isFailed) {
        data.OnGameLose();
    } else {
        data.OnGameSuccess();
    }
    self->gameResultTasklet = std::make_shared<Tasklet>(data.GameResult());
    for (;;) {
        if (self->gameResultTasklet->Finished()) {
            self->gameResultTasklet = nullptr;
            data.OnGameEnd();
            self->isGaming = false;
            co_return;
        }
        self->gameResultTasklet->Resume(Tasklet::Delta());
        co_yield nullptr;
    }
}

void GamePlayController::SuccessGamePlay() {
    isGaming = false;
}

void GamePlayController::QuitGamePlay() {
    isQuiting = true;
    isGaming = false;
}

// Leaves isGaming set, so play is not over yet; the flow goes on the unpause executor because it
// pauses the run, and the other executor is not stepped during a pause.
void GamePlayController::FailedGamePlay() {
    isFailed = true;
    // One fail flow at a time: a failure while one is pending or running adds none.
    if (m_failFlowActive) return;
    m_failFlowActive = true;
    ExecutorExtensions::Add(*gamePlayUnpauseUpdateExecuter, GameFaildFlow(this));
}

engine::Block GamePlayController::GameFaildFlow(GamePlayController* self) {
    IGamePlayData& data = *self->currentGamePlayData;
    self->isPause = true;
    data.OnGameFaild();
    if (data.IsContinueAvailable()) {
        self->isContinueing = true;
        // The prompt reports through the monad; its error is not looked at, and nothing reported
        // reads as a refusal.
        auto prompt = std::make_shared<Dunmere::Kestrel::BlockMonad<bool>>(
            [&data](std::shared_ptr<Dunmere::Kestrel::IReturn<bool>> result) {
                return data.OnContinueFlow(result);
            });
        engine::Block flow = prompt->Do();
        if (flow) co_yield flow;
        // On a yes, this flow leaves isGaming alone and clears isFailed, so GamePlayTask goes on;
        // on a no, isFailed stays set and that task takes the lose branch.
        if (prompt->Result()) {
            data.OnContinue();
            self->isFailed = false;
            self->isContinueing = false;
        } else {
            self->isContinueing = false;
            self->isGaming = false;
        }
    } else {
        self->isGaming = false;
    }
    self->isPause = false;
    self->m_failFlowActive = false;
}

// The Contains test keeps a resumable from being listed twice.
void GamePlayController::AddToUpdateExecuter(std::shared_ptr<IResumable> resumable) {
    if (!gamePlayUpdateExecuter->Contains(resumable))
        gamePlayUpdateExecuter->Add(std::move(resumable));
}

void GamePlayController::AddToUnpauseUpdateExecuter(std::shared_ptr<IResumable> resumable) {
    if (!gamePlayUnpauseUpdateExecuter->Contains(resumable))
        gamePlayUnpauseUpdateExecuter->Add(std::move(resumable));
}

void GamePlayController::RemoveFromUpdateExecuter(const std::shared_ptr<IResumable>& resumable) {
    gamePlayUpdateExecuter->Remove(resumable);
}

void GamePlayController::RemoveFromUnpauseUpdateExecuter(
    const std::shared_ptr<IResumable>& resumable) {
    gamePlayUnpauseUpdateExecuter->Remove(resumable);
}

}  // namespace QuillbeamGames::GameSystem
