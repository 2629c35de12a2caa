/*
 * Runs the splash scene with its loader over a one-object game scene and steps time by frames to
 * check the percentages shown, the start of the scene load and the moment the splash leaves.
 * Progress combines the scene operation with the library's static song counters, which the tests
 * set directly. The splash leaves after LoadingEnding has been called, the application controller
 * exists and a further half second has passed. Tests that need the end first step until the game
 * scene's load is done.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"
#include "game/GameFixture.h"
#include "game/GameScene.h"
#include "game/songs/SongSaveDataManager.h"
#include "game/splash/LoadingManager.h"
#include "game/splash/SplashScene.h"
#include "gamesystem/ApplicationController.h"

namespace {

using Game::LoadingManager;
using Game::SongSaveDataManager;
using QuillbeamGames::GameSystem::ApplicationController;

constexpr float kFrame = 1.0f / 60.0f;

// The splash scene over a stand-in game scene (one object), with the loader's figures kept.
class LoadingManagerTest : public game_test::GameTest {
  protected:
    LoadingManagerTest() {
        Game::SplashScene::Register(E());
        E().RegisterScene(Game::GameScene::kName, [](engine::Scene& scene) {
            engine::GameObject::Create("GameRoot", &scene);
        });
        LoadingManager::OnPercentShown = [this](const std::string& p) { shown.push_back(p); };
        LoadingManager::OnLeave = [this](const std::string& p) { left.push_back(p); };
    }
    // The version is process-wide and is put back for later tests. The controller instance is
    // cleared when it points to this fixture's object, which is about to be destroyed and would
    // leave a dangling pointer.
    ~LoadingManagerTest() override {
        engine::Application::SetVersion(m_version);
        if (ApplicationController::Instance == controller.get())
            ApplicationController::Instance = nullptr;
    }

    // Fetched anew at each use, because it becomes null once the splash scene has gone.
    LoadingManager* Loader() { return LoadingManager::Instance.Get(); }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) E().Step(kFrame);
    }
    // The library's figure: `loaded` songs of the estimate for `packs` packs.
    static void Library(int packs, int loaded) {
        // 24 songs are assumed per pack, so three packs make a total of 72 whatever the real
        // number is.
        SongSaveDataManager::allSongCount = packs * 24;
        SongSaveDataManager::loadedSongCount = loaded;
    }
    // Steps until the game scene's load has ended (at most 5 s).
    bool UntilGameSceneIn() {
        for (int i = 0; i < 300; ++i) {
            // The operation stays null until the logo is over, so both pointers are checked before
            // isDone().
            auto* loader = Loader();
            if (loader && loader->async_GameScene && loader->async_GameScene->isDone()) return true;
            E().Step(kFrame);
        }
        return false;
    }
    // The application controller's instance, as the game scene's would be once it woke.
    void ControllerAwake() {
        controller = std::make_shared<ApplicationController>();
        ApplicationController::Instance = controller.get();
    }

    std::vector<std::string> shown;
    std::vector<std::string> left;
    std::shared_ptr<ApplicationController> controller;

  private:
    // Initialised before the constructor body and the test run, so it holds the version from
    // before any SetVersion call.
    std::string m_version = engine::Application::version();
};

TEST_F(LoadingManagerTest, TheBarShowsThreePercentBeforeTheSceneLoad) {
    E().LoadScene(LoadingManager::kSceneName);
    ASSERT_NE(Loader(), nullptr);
    EXPECT_EQ(Loader()->async_GameScene, nullptr);
    EXPECT_FLOAT_EQ(Loader()->SceneProgress(), 0.1f);
    // 0.33 × 0.1 = 0.033 with no songs counted, which is shown as "3%".
    EXPECT_NEAR(Loader()->Progress(), 0.033f, 1e-6f);
    E().Step(kFrame);
    EXPECT_EQ(shown, std::vector<std::string>{"3%"});
    EXPECT_EQ(Loader()->percentText->text(), "3%");
}

TEST_F(LoadingManagerTest, TheFigureCombinesTheSceneLoadWithEverySongOfTheLibrary) {
    // Hand-worked: 0.33 × (0.9 + 0.1) + 0.67 × loaded / (24 × packs), clamped to 1.
    const struct {
        int packs;
        int loaded;
        float progress;
        // Rounded to the nearest whole percent: 0.33 + 0.67 × 6 / 24 = 0.4975 gives "50%", and
        // 0.41375 gives "41%".
        const char* percent;
    } cases[] = {
        {3, 0, 0.33f, "33%"},     {3, 9, 0.41375f, "41%"}, {1, 6, 0.4975f, "50%"},
        {2, 30, 0.74875f, "75%"}, {2, 48, 1.0f, "100%"},   {3, 90, 1.0f, "100%"},
    };
    E().LoadScene(LoadingManager::kSceneName);
    auto* loader = Loader();
    ASSERT_NE(loader, nullptr);
    // A hand-made operation, reported at 0.9 and not done, holds the scene's part still while the
    // song counts change.
    loader->async_GameScene = std::make_shared<engine::AsyncOperation>();
    loader->async_GameScene->Report(0.9f, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.packs) + " packs, " + std::to_string(c.loaded) + " songs");
        Library(c.packs, c.loaded);
        EXPECT_NEAR(loader->Progress(), c.progress, 1e-5f);
        EXPECT_EQ(LoadingManager::PercentText(loader->Progress()), c.percent);
        EXPECT_EQ(loader->IsLoadFinish(), c.progress >= 1.0f);
    }
    // Each further song of three packs adds 0.67 / 72 = 0.0093055...
    Library(3, 10);
    const float before = loader->Progress();
    Library(3, 11);
    EXPECT_NEAR(loader->Progress() - before, 0.0093055f, 1e-6f);
}

TEST_F(LoadingManagerTest, AfterTheLogoTheGameSceneComesInBesideTheSplashAndBecomesActive) {
    engine::Application::SetVersion("2.4.1");
    E().LoadScene(LoadingManager::kSceneName);
    EXPECT_EQ(Loader()->versionText->text(), "Ver.2.4.1-LinuxPlayer");
    // The logo holds 1.7 s and fades out after 0.3 s more over 0.3 s: no load before 2.2 s.
    Steps(132);
    EXPECT_EQ(Loader()->async_GameScene, nullptr);
    ASSERT_TRUE(UntilGameSceneIn());
    EXPECT_NE(E().GetSceneByName(Game::GameScene::kName), nullptr);
    EXPECT_NE(E().GetSceneByName(LoadingManager::kSceneName), nullptr);
    EXPECT_EQ(E().GetActiveScene(), E().GetSceneByName(Game::GameScene::kName));
    // The finished operation's 1.0 plus the fixed 0.1; this figure itself is not clamped to 1.
    EXPECT_FLOAT_EQ(Loader()->SceneProgress(), 1.1f);
    // The figures shown on the way: 3% before the load, then the scene's 0.9 and its end.
    E().Step(kFrame);
    // No songs are counted here: 0.33 × (0.9 + 0.1) gives 33% and 0.33 × 1.1 = 0.363 gives 36%.
    EXPECT_EQ(shown, (std::vector<std::string>{"3%", "33%", "36%"}));
}

TEST_F(LoadingManagerTest, TheSplashLeavesHalfASecondAfterTheLibraryIsReadyEvenBelowFullProgress) {
    E().LoadScene(LoadingManager::kSceneName);
    ASSERT_TRUE(UntilGameSceneIn());
    Library(3, 18);
    // The controller is present before LoadingEnding, so the half second is the one wait left.
    ControllerAwake();
    Loader()->LoadingEnding();
    // 27 frames and then 6 more fall on either side of the half second.
    Steps(27);  // 0.45 s
    ASSERT_NE(E().GetSceneByName(LoadingManager::kSceneName), nullptr);
    EXPECT_TRUE(left.empty());
    Steps(6);  // 0.55 s
    EXPECT_EQ(E().GetSceneByName(LoadingManager::kSceneName), nullptr);
    EXPECT_EQ(Loader(), nullptr);
    EXPECT_NE(E().GetSceneByName(Game::GameScene::kName), nullptr);
    // 0.33 × 1.1 + 0.67 × 18 / 72 = 0.53.
    EXPECT_EQ(left, std::vector<std::string>{"53%"});
}

TEST_F(LoadingManagerTest, TheEndingWaitsForTheApplicationControllerFirst) {
    E().LoadScene(LoadingManager::kSceneName);
    ASSERT_TRUE(UntilGameSceneIn());
    Loader()->LoadingEnding();
    // A full second, twice the closing delay, and the splash is still there because no controller
    // exists.
    Steps(60);
    EXPECT_NE(Loader(), nullptr);
    ControllerAwake();
    // The half second counts from when the controller appears, not from the LoadingEnding call, so
    // 0.45 s later the splash still stands.
    Steps(27);
    EXPECT_NE(Loader(), nullptr);
    Steps(6);
    EXPECT_EQ(Loader(), nullptr);
}

TEST_F(LoadingManagerTest, TheSplashStartsCloudSaveAndSignInWhenItWakes) {
    int started = 0;
    LoadingManager::StartCloudSaveAndAuth = [&] { ++started; };
    E().LoadScene(LoadingManager::kSceneName);
    // The hook runs inside LoadScene; no frame has been stepped yet.
    EXPECT_EQ(started, 1);
    // A failing start is logged; the splash goes on.
    LoadingManager::StartCloudSaveAndAuth = [] { throw std::runtime_error("no store"); };
    // The exception must not escape this call, or the splash would never come up.
    E().LoadScene(LoadingManager::kSceneName);
    EXPECT_TRUE(log.sink->Contains("starting cloud save and sign-in failed"));
    EXPECT_NE(Loader(), nullptr);
}

TEST_F(LoadingManagerTest, TheVersionNamesTheRunningPlatform) {
    engine::Application::SetVersion("2.4.1");
    engine::SetRuntimePlatform(engine::RuntimePlatform::Android);
    // The bare string has no "Ver." in front; the splash label adds that.
    EXPECT_EQ(LoadingManager::versionString(), "2.4.1-Android");
}

}  // namespace
