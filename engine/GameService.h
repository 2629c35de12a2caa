#pragma once
#include <memory>
#include <string>

#include "engine/IGameService.h"
#include "engine/Leaderboard.h"

namespace engine {

// The process's game service. By default the offline one (OfflineGameService) on the file
// kFileName of the data folder, its sign-ins following AuthServices::Script(), opened on first
// use, so a data folder set at start-up (or by a test) is the one it keeps its boards in.
// Platform layers and tests install their own. Main thread.
class GameService {
  public:
    static constexpr const char* kFileName = "leaderboards.sqlite";

    static IGameService& Current();
    // Installs a service; nullptr goes back to the default, opened again on next use.
    static void Set(std::shared_ptr<IGameService> service);
    // Forgets the installed or opened service (tests; a new data folder).
    static void Reset() { Set(nullptr); }

    // A leaderboard object of the platform for that id, loading through the current service.
    static std::shared_ptr<Leaderboard> CreateLeaderboard(std::string leaderboardId);
};

}  // namespace engine
