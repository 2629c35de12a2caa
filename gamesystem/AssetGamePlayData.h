#pragma once
#include "engine/DataAsset.h"
#include "gamesystem/IGamePlayData.h"

namespace QuillbeamGames::GameSystem {

// Data-asset base of run data. The two controller references are plain stored properties, not
// marked for injection here: a run-data class that needs the controllers marks these two
// properties in its own type registration, and start-up then fills them before Init. A class
// that does not mark them keeps none.
class AssetGamePlayData : public engine::DataAsset, public IGamePlayData {
  public:
    AssetGamePlayData() = default;

    GamePlayController* gamePlayController() const override { return m_gamePlayController; }
    void SetGamePlayController(GamePlayController* c) override { m_gamePlayController = c; }
    ApplicationController* applicationController() const override {
        return m_applicationController;
    }
    void SetApplicationController(ApplicationController* c) override {
        m_applicationController = c;
    }

    void Init() override = 0;
    void OnEnterLobby() override = 0;
    void OnGameValueReset() override = 0;
    engine::Block OnEnterGame() override = 0;
    engine::Block GamePlay() override = 0;
    void OnLeaveGame() override = 0;
    void OnGameSuccess() override = 0;
    void OnGameLose() override = 0;
    engine::Block GameResult() override = 0;
    void OnGameEnd() override = 0;
    void OnGameFaild() override = 0;
    engine::Block OnContinueFlow(std::shared_ptr<Dunmere::Kestrel::IReturn<bool>> result) override =
        0;
    bool IsContinueAvailable() const override = 0;
    void OnContinue() override = 0;
    void OnGUI() override = 0;
    void OnChangeGamePlayData_Launch() override = 0;
    void OnChangeGamePlayData_Retire() override = 0;

  private:
    GamePlayController* m_gamePlayController = nullptr;
    ApplicationController* m_applicationController = nullptr;
};

}  // namespace QuillbeamGames::GameSystem
