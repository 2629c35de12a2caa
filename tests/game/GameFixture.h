#pragma once
#include <memory>

#include "engine/RuntimePlatform.h"
#include "engine/services/Services.h"
#include "entity_to_prefs/EntityToPrefsTypes.h"
#include "game/GameStatics.h"
#include "game/GameTypes.h"
#include "game/screens/UI_FirstGift.h"
#include "support/FakeDependencyCheck.h"
#include "support/GameSystemFixture.h"
#include "support/PrefsFixture.h"

namespace game_test {

// An engine with the game-system, preference and game types registered, an in-memory
// preference provider and a data folder of the test's own.
class GameTest : public testing_support::GameSystemTest {
  protected:
    GameTest() {
        Game::GameStatics::Reset();
        // Not the phone: the low-latency mixer stays closed unless a test asks for it.
        engine::SetRuntimePlatform(engine::RuntimePlatform::LinuxPlayer);
        EntityToPrefs::RegisterEntityToPrefsTypes(engine::TypeRegistry::Global());
        Game::RegisterGameTypes(engine::TypeRegistry::Global());
        engine::DataFolder::SetRoot(data.path);
        provider = std::make_shared<testing_support::MemoryPrefsProvider>();
        EntityToPrefs::PrefsProvider::SetProvider(provider);
        // The welcome gift counts as claimed: the home page offers it at every show, over
        // whatever a test presses next. The gift's own tests take it back.
        provider->SetInt(Game::UI_FirstGift::PP_FirstGift, 1);
        // The outside services wait for a dependency check that never answers unless a test
        // answers it: the remote configuration would otherwise store its values at a frame the
        // worker threads choose, over what a test stored.
        engine::Services::SetDependencyCheck(dependencyCheck);
    }
    ~GameTest() override { Game::GameStatics::Reset(); }

    std::string Stored(const std::string& key) const { return provider->Describe(key); }

    testing_support::TempFolder data;
    std::shared_ptr<testing_support::MemoryPrefsProvider> provider;
    std::shared_ptr<testing_support::FakeDependencyCheck> dependencyCheck =
        std::make_shared<testing_support::FakeDependencyCheck>();
};

}  // namespace game_test
