#pragma once
#include <cstdint>
#include <string>

namespace Game {

// The thin layer over the platform's game-service leaderboards (engine::GameService): score
// reports and leaderboard views. Static; main thread.
class SimpleLeaderBoard {
  public:
    static constexpr const char* kReported = "Reported score successfully";
    static constexpr const char* kReportFailed = "Failed to report score";

    // Kept for the platform layer; the game never reads or writes it.
    static bool isLoggedIn;
    static bool IsLoggedIn() { return isLoggedIn; }

    // Reports a score to a leaderboard; the platform's answer is logged (kReported at info,
    // kReportFailed as a warning).
    static void SubmitScore(int64_t score, const std::string& leaderboardID);
    // Opens the platform's view of the leaderboard when the game-service user is signed in;
    // otherwise starts the game-service sign-in and opens nothing.
    static void ShowLeaderBoard(const std::string& leaderboardID);

    static void Reset() { isLoggedIn = false; }
};

}  // namespace Game
