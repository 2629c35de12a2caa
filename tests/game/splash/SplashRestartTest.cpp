#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameScene.h"
#include "game/GameSceneFixture.h"
#include "game/currency/CurrencySystem.h"
#include "game/splash/LoadingManager.h"
#include "game/splash/SplashScene.h"

namespace {

using Game::LoadingManager;
using Game::MainGamePlayData;
using QuillbeamGames::GameSystem::ApplicationController;

constexpr const char* kCoinKey = "__entity.Currency.__single.amount";

// The whole game started from the splash scene, as `rider` starts it.
class SplashRestartTest : public game_test::GameSceneTest {
  protected:
    SplashRestartTest() {
        provider->SetInt(MainGamePlayData::firstTimeFlag, 0);
        Game::GameSceneSettings settings;
        settings.withScreens = false;
        Game::GameScene::Register(E(), settings);
        Game::SplashScene::Register(E());
        LoadingManager::StartCloudSaveAndAuth = [this] { ++cloudStarts; };
        LoadingManager::OnPercentShown = [this](const std::string& p) { shown.push_back(p); };
        LoadingManager::OnLeave = [this](const std::string& p) { left.push_back(p); };
    }

    // Steps until the splash has left `times` times in all (at most 20 s of frames).
    bool UntilSplashLeft(size_t times) {
        for (int i = 0; i < 1200 && left.size() < times; ++i) E().Step(1.0f / 60.0f);
        // The unload comes at the end of the frame that said so.
        return left.size() == times && !E().GetSceneByName(LoadingManager::kSceneName);
    }
    int Coins() {
        auto* r = Game::GameScene::RunData();
        auto* coin = r && r->currencySystem
                         ? r->currencySystem->GetCurrency(Game::Currency::Type::Coin)
                         : nullptr;
        return coin ? coin->amount : -1;
    }
    int GameScenes() {
        int n = 0;
        for (auto* s : E().LoadedScenes()) n += s->name() == Game::GameScene::kName;
        return n;
    }

    int cloudStarts = 0;
    std::vector<std::string> shown;
    std::vector<std::string> left;
};

TEST_F(SplashRestartTest, TheSplashBringsUpTheGameAndLeavesOnceTheLibraryIsReady) {
    E().LoadScene(LoadingManager::kSceneName);
    ASSERT_TRUE(UntilSplashLeft(1));
    EXPECT_EQ(cloudStarts, 1);
    auto* app = ApplicationController::Instance;
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->IsInit());
    EXPECT_TRUE(Game::GameScene::RunData()->songsaveDataManager->IsInit);
    EXPECT_EQ(GameScenes(), 1);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "3%");
    EXPECT_EQ(left.front(), shown.back());
}

TEST_F(SplashRestartTest, ARestartFromTheSplashRunsTheWholeStartUpAgainInTheSameProcess) {
    provider->SetInt(kCoinKey, 120);
    E().LoadScene(LoadingManager::kSceneName);
    ASSERT_TRUE(UntilSplashLeft(1));
    EXPECT_EQ(Coins(), 120);
    const size_t shownBefore = shown.size();

    // As after a cloud download: the restored values are in the store, then the splash again.
    provider->SetInt(kCoinKey, 777);
    LoadingManager::RestartFromSplash();
    E().Step(1.0f / 60.0f);
    EXPECT_NE(E().GetSceneByName(LoadingManager::kSceneName), nullptr);
    EXPECT_EQ(GameScenes(), 0) << "the game scene goes with the restart";
    EXPECT_EQ(cloudStarts, 2);

    ASSERT_TRUE(UntilSplashLeft(2));
    EXPECT_EQ(GameScenes(), 1);
    auto* app = ApplicationController::Instance;
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->IsInit());
    EXPECT_TRUE(Game::GameScene::RunData()->songsaveDataManager->IsInit);
    EXPECT_EQ(Coins(), 777);
    ASSERT_GT(shown.size(), shownBefore);
    // The figure starts again from the splash's own 3%, not from the last load's songs.
    EXPECT_EQ(shown[shownBefore], "3%");
    EXPECT_EQ(shown.back(), shown[shownBefore - 1]);
}

}  // namespace
