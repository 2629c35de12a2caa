#include "engine/GameService.h"

#include "engine/DataFolder.h"
#include "engine/OfflineGameService.h"
#include "engine/auth/AuthServices.h"

namespace engine {

namespace {
std::shared_ptr<IGameService>& Installed() {
    static std::shared_ptr<IGameService> service;
    return service;
}
}  // namespace

IGameService& GameService::Current() {
    auto& service = Installed();
    if (!service) {
        // The folder may be missing on a first launch; a folder that cannot be made leaves the
        // boards in memory (the offline service says so).
        (void)DataFolder::Ensure();
        auto offline = std::make_shared<OfflineGameService>(DataFolder::Root() / kFileName);
        offline->SetSignInScript(AuthServices::SharedScript());  // `rider --sign-in`, tests
        service = offline;
    }
    return *service;
}

void GameService::Set(std::shared_ptr<IGameService> service) {
    Installed() = std::move(service);
}

std::shared_ptr<Leaderboard> GameService::CreateLeaderboard(std::string leaderboardId) {
    return std::make_shared<Leaderboard>(std::move(leaderboardId));
}

}  // namespace engine
