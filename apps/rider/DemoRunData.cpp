/*
 * Stands in for a real game by walking the application controller through timed runs that succeed.
 * Entering the lobby starts a run while fewer than runsWanted have begun, Play ends it after
 * playSeconds, and the result lasts resultSeconds before control goes back.
 */
#include "DemoRunData.h"

#include "gamesystem/ApplicationController.h"
#include "kestrel/Tasklet.h"

namespace rider {

using QuillbeamGames::GameSystem::ApplicationController;
using Dunmere::Kestrel::Tasklet;

void DemoRunData::Say(const std::string& line) {
    if (report) report(line);
}

void DemoRunData::Init() { Say("run data ready"); }

void DemoRunData::OnEnterLobby() {
    Say("lobby");
    // With runsWanted at 1, the first lobby sees 0 < 1 and starts; after the value reset has
    // counted that run, the next sees 1 < 1 and stays.
    if (m_runsStarted < runsWanted && ApplicationController::Instance) {
        ApplicationController::Instance->StartGame();
    }
}

void DemoRunData::OnGameValueReset() { ++m_runsStarted; }

engine::Block DemoRunData::OnEnterGame() { return nullptr; }

engine::Block DemoRunData::GamePlay() { return Play(this); }

engine::Block DemoRunData::Play(DemoRunData* self) {
    self->Say("run " + std::to_string(self->m_runsStarted) + " playing");
    co_yield Tasklet::Sleep(self->playSeconds);
    self->runController->SuccessGamePlay();
    // The coroutine keeps yielding after the success and never returns by itself.
    for (;;) co_yield nullptr;
}

void DemoRunData::OnLeaveGame() { Say("run finished playing"); }
void DemoRunData::OnGameSuccess() { Say("result: passed"); }
void DemoRunData::OnGameLose() { Say("result: lost"); }

engine::Block DemoRunData::GameResult() { return Result(this); }

engine::Block DemoRunData::Result(DemoRunData* self) { co_yield Tasklet::Sleep(self->resultSeconds); }

void DemoRunData::OnGameEnd() {
    ++m_runsEnded;
    Say("run ended");
}

void DemoRunData::OnGameFaild() {}

engine::Block DemoRunData::OnContinueFlow(std::shared_ptr<Dunmere::Kestrel::IReturn<bool>> result) {
    // Declines at once, so there is no coroutine to wait for.
    result->Accept(false);
    return nullptr;
}

}  // namespace rider
