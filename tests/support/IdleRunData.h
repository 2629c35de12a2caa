#pragma once
#include <memory>

#include "gamesystem/AssetGamePlayData.h"

namespace testing_support {

// A run data whose hooks do nothing: for tests that need a controller to start but no run of
// the game's own. A run of it plays until something ends its play phase.
class IdleRunData : public QuillbeamGames::GameSystem::AssetGamePlayData {
  public:
    void Init() override {}
    void OnChangeGamePlayData_Launch() override {}
    void OnChangeGamePlayData_Retire() override {}
    void OnEnterLobby() override {}
    void OnGameValueReset() override {}
    engine::Block OnEnterGame() override { return nullptr; }
    engine::Block GamePlay() override { return Forever(); }
    void OnLeaveGame() override {}
    void OnGameSuccess() override {}
    void OnGameLose() override {}
    engine::Block GameResult() override { return nullptr; }
    void OnGameEnd() override {}
    void OnGameFaild() override {}
    engine::Block OnContinueFlow(std::shared_ptr<Dunmere::Kestrel::IReturn<bool>>) override {
        return nullptr;
    }
    bool IsContinueAvailable() const override { return false; }
    void OnContinue() override {}
    void OnGUI() override {}

  private:
    static engine::Block Forever() {
        for (;;) co_yield nullptr;
    }
};

}  // namespace testing_support
