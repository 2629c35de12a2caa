#pragma once
#include <memory>

#include "engine/RuntimePlatform.h"
#include "entity_to_prefs/EntityToPrefsTypes.h"
#include "game/GameTypes.h"
#include "game/SettingController.h"
#include "game/analytics/AnalyticsManager.h"
#include "support/GameSystemFixture.h"
#include "support/PrefsFixture.h"

namespace game_test {

// An engine with the game-system, preference and game types registered, an in-memory
// preference provider and a data folder of the test's own.
class GameTest : public testing_support::GameSystemTest {
  protected:
    GameTest() {
        ResetGameStatics();
        EntityToPrefs::RegisterEntityToPrefsTypes(engine::TypeRegistry::Global());
        Game::RegisterGameTypes(engine::TypeRegistry::Global());
        engine::DataFolder::SetRoot(data.path);
        provider = std::make_shared<testing_support::MemoryPrefsProvider>();
        EntityToPrefs::PrefsProvider::SetProvider(provider);
    }
    ~GameTest() override { ResetGameStatics(); }

    static void ResetGameStatics() {
        testing_support::ResetPreferenceStatics();
        Game::SettingController::Reset();
        Game::AnalyticsManager::Reset();
        engine::SetRuntimePlatform(engine::RuntimePlatform::LinuxPlayer);
    }

    std::string Stored(const std::string& key) const { return provider->Describe(key); }

    testing_support::TempFolder data;
    std::shared_ptr<testing_support::MemoryPrefsProvider> provider;
};

}  // namespace game_test
