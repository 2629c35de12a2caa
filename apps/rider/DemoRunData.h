#pragma once
#include <functional>
#include <string>

#include "gamesystem/AssetGamePlayData.h"

namespace rider {

// The run data `rider play` drives until the game's own exists: a run that plays for a set
// time, then succeeds, shows a short result and returns to the lobby. It reports each phase.
class DemoRunData : public QuillbeamGames::GameSystem::AssetGamePlayData {
public:
    float playSeconds = 3.0f;
    float resultSeconds = 0.5f;
    int runsWanted = 1;
    std::function<void(const std::string&)> report;
    // Filled by the application controller's injection.
    QuillbeamGames::GameSystem::GamePlayController* runController = nullptr;

    int runsStarted() const { return m_runsStarted; }
    int runsEnded() const { return m_runsEnded; }

    void Init() override;
    void OnChangeGamePlayData_Launch() override {}
    void OnChangeGamePlayData_Retire() override {}
    void OnEnterLobby() override;
    void OnGameValueReset() override;
    engine::Block OnEnterGame() override;
    engine::Block GamePlay() override;
    void OnLeaveGame() override;
    void OnGameSuccess() override;
    void OnGameLose() override;
    engine::Block GameResult() override;
    void OnGameEnd() override;
    void OnGameFaild() override;
    engine::Block OnContinueFlow(std::shared_ptr<Dunmere::Kestrel::IReturn<bool>> result) override;
    bool IsContinueAvailable() const override { return false; }
    void OnContinue() override {}
    void OnGUI() override {}

private:
    static engine::Block Play(DemoRunData* self);
    static engine::Block Result(DemoRunData* self);
    void Say(const std::string& line);

    int m_runsStarted = 0;
    int m_runsEnded = 0;
};

}  // namespace rider
