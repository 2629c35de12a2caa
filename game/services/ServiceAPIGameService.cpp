// The game-service half of ServiceAPI: the automatic sign-in flag and the sign-in with its
// picture routine.
#include "engine/Block.h"
#include "engine/GameService.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "game/services/ServiceAPI.h"
#include "game/systems/PlayerSystem.h"
#include "gamesystem/ApplicationController.h"
#include "utility/singletons/RoutineManager.h"
#include "utility/singletons/Yielders.h"

namespace Game {

namespace {

// Waits (one second of game time each, at most ServiceAPI::kPictureTries) for the signed-in
// user's picture, then tells the player system, picture or not.
engine::Block PictureRoutine() {
    auto& service = engine::GameService::Current();
    engine::Log::Info("Game service user: " + service.LocalUserName() + " (" +
                      service.LocalUserId() + ")");
    int tries = 0;
    while (!engine::GameService::Current().LocalUserImage() && tries < ServiceAPI::kPictureTries) {
        co_yield QuillbeamGames::Yielders::GetSecondsWait(1.0f);
        ++tries;
    }
    auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
    auto* players = app ? app->GetAssetLifeCycle<PlayerSystem>() : nullptr;
    if (players && players->OnPlayerIconLoaded.HasListeners()) players->OnPlayerIconLoaded.Invoke();
}

}  // namespace

bool ServiceAPI::GAMESERVICE() {
    auto store = engine::PreferenceStore::Default();
    return !store || store->GetInt(PP_GAMESERVICE, 0) == 0;
}

void ServiceAPI::GAMESERVICE(bool value) {
    if (auto store = engine::PreferenceStore::Default())
        store->SetInt(PP_GAMESERVICE, value ? 0 : 1);
}

void ServiceAPI::SignInSocialPlatform(bool forceLogin) {
    // The client is set up again at every call, also when the sign-in then does not run.
    auto& service = engine::GameService::Current();
    engine::GameServiceConfiguration configuration;
    configuration.enableSavedGames = true;
    configuration.requestEmail = true;
    configuration.requestServerAuthCode = true;
    configuration.forceRefreshToken = false;
    configuration.requestIdToken = true;
    service.Configure(configuration);
    service.SetDebugLog(false);
    if (!GAMESERVICE() && !forceLogin) return;
    service.SignIn([](bool success) {
        GAMESERVICE(success);
        if (success) {
            engine::GameService::Current().SetPopupsAtTop();
            if (auto* host = QuillbeamGames::RoutineManager::Instance())
                host->StartCoroutine(PictureRoutine());
            return;
        }
        engine::Log::Info("force signout user");
        try {
            engine::GameService::Current().SignOut();
        } catch (...) {
            // A sign-out the service refuses changes nothing for the game.
        }
    });
}

}  // namespace Game
