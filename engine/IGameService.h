#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Result.h"

namespace engine {

class Texture2D;

// One entry of a leaderboard.
struct LeaderboardScore {
    std::string userId;
    std::string userName;
    int64_t value = 0;
    // 1 for the best entry; entries of equal value share a rank. 0: the user has no entry.
    int32_t rank = 0;
};

// What a leaderboard load gives: its entries, best first, and the local user's own entry (rank
// 0 when the local user has none).
struct LeaderboardScores {
    std::vector<LeaderboardScore> scores;
    LeaderboardScore localUserScore;
};

// What the game asks of the game-service client before it signs in.
struct GameServiceConfiguration {
    bool enableSavedGames = false;
    bool requestEmail = false;
    bool requestServerAuthCode = false;
    bool forceRefreshToken = false;
    bool requestIdToken = false;
};

// The platform's game service as the game uses it: the local user's sign-in and picture, score
// reports to leaderboards, leaderboard loads and the platform's leaderboard view. Answers come
// through the callbacks, on the main thread; a service may answer before the call returns.
class IGameService {
  public:
    using SignInCallback = std::function<void(bool signedIn)>;
    using ReportCallback = std::function<void(bool success)>;
    using LoadCallback = std::function<void(Result<LeaderboardScores> scores)>;

    virtual ~IGameService() = default;

    virtual bool IsSignedIn() const = 0;
    // Starts the sign-in of the local user; `done` (may be empty) gets whether the user is
    // signed in afterwards.
    virtual void SignIn(SignInCallback done) = 0;
    // Configures and initialises the client and makes it the platform's active social service;
    // the game does this before every sign-in. The default keeps nothing.
    virtual void Configure(const GameServiceConfiguration& configuration) { (void)configuration; }
    virtual void SetDebugLog(bool enabled) { (void)enabled; }
    // Signs the local user out (the game does so after a failed sign-in).
    virtual void SignOut() {}
    // Places the service's pop-ups at the top of the screen.
    virtual void SetPopupsAtTop() {}
    // The signed-in user's id and name ("" while signed out).
    virtual std::string LocalUserId() const = 0;
    virtual std::string LocalUserName() const = 0;
    // The signed-in user's picture, or none (also while signed out).
    virtual std::shared_ptr<Texture2D> LocalUserImage() const = 0;

    // Reports a score to the leaderboard of that id; `done` (may be empty) gets the platform's
    // answer. A signed-out user or an empty id is answered with a failure.
    virtual void ReportScore(int64_t score, const std::string& leaderboardId,
                             ReportCallback done) = 0;
    // Loads a leaderboard's entries with the local user's rank, or the reason it cannot.
    virtual void LoadScores(const std::string& leaderboardId, LoadCallback done) = 0;
    // Opens the platform's view of a leaderboard.
    virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
};

}  // namespace engine
