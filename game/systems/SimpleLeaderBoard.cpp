/*
 * Forwards score reports and leaderboard views to the current game service.
 */
#include "game/systems/SimpleLeaderBoard.h"

#include "engine/GameService.h"
#include "engine/Log.h"

namespace Game {

bool SimpleLeaderBoard::isLoggedIn = false;

void SimpleLeaderBoard::SubmitScore(int64_t score, const std::string& leaderboardID) {
    // The callback captures nothing, so it may be called after SubmitScore has returned.
    engine::GameService::Current().ReportScore(score, leaderboardID, [](bool success) {
        if (success) {
            engine::Log::Info(kReported);
        } else {
            engine::Log::Warning(kReportFailed);
        }
    });
}

void SimpleLeaderBoard::ShowLeaderBoard(const std::string& leaderboardID) {
    auto& service = engine::GameService::Current();
    if (service.IsSignedIn()) {
        service.ShowLeaderboardUI(leaderboardID);
    } else {
        // No callback is passed, so the view does not follow by itself; it must be asked for again
        // after signing in.
        service.SignIn(nullptr);
    }
}

}  // namespace Game
