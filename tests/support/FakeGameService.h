#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/IGameService.h"

namespace testing_support {

// A game service that records what the game asks of it and answers as a test sets it up:
// reports succeed (unless `reportsFail`), loads give `scores` (or fail when `loadsFail`), at
// once or when the test answers them.
class FakeGameService : public engine::IGameService {
  public:
    struct Report {
        int64_t score;
        std::string leaderboardId;
        bool operator==(const Report&) const = default;
    };

    bool IsSignedIn() const override { return signedIn; }
    void SignIn(SignInCallback done) override {
        ++signIns;
        signedIn = signInSucceeds;
        if (done) done(signedIn);
    }
    void SignOut() override {
        ++signOuts;
        signedIn = false;
    }
    std::string LocalUserId() const override { return signedIn ? "me" : ""; }
    std::string LocalUserName() const override { return signedIn ? "Me" : ""; }
    std::shared_ptr<engine::Texture2D> LocalUserImage() const override {
        return signedIn ? image : nullptr;
    }
    void ReportScore(int64_t score, const std::string& leaderboardId,
                     ReportCallback done) override {
        reports.push_back({score, leaderboardId});
        if (done) done(!reportsFail);
    }
    void LoadScores(const std::string& leaderboardId, LoadCallback done) override {
        loads.push_back(leaderboardId);
        if (!done) return;
        if (deferLoads) {
            deferred.push_back(std::move(done));
            return;
        }
        if (loadsFail) return done(engine::Fail("no network"));
        done(scores);
    }
    void ShowLeaderboardUI(const std::string& leaderboardId) override {
        views.push_back(leaderboardId);
    }

    bool signedIn = true;
    bool signInSucceeds = true;
    bool reportsFail = false;
    bool loadsFail = false;
    // Loads are kept unanswered in `deferred` until the test answers them (a slow platform).
    bool deferLoads = false;
    std::vector<LoadCallback> deferred;
    engine::LeaderboardScores scores;
    std::shared_ptr<engine::Texture2D> image;

    int signIns = 0;
    int signOuts = 0;
    std::vector<Report> reports;
    std::vector<std::string> loads;
    std::vector<std::string> views;
};

}  // namespace testing_support
