#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../GameFixture.h"
#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/ManualClock.h"
#include "engine/PreferenceStore.h"
#include "engine/Routine.h"
#include "engine/WallClock.h"
#include "engine/localization/LocalizationManager.h"
#include "game/run/RunScreens.h"
#include "game/screens/GameScreens.h"
#include "game/screens/UIManager.h"
#include "game/screens/ViewContent.h"
#include "game/songs/SongSaveDataManager.h"
#include "support/UiDriver.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/singletons/RoutineManager.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewSystemSaveData.h"
#include "viewsystem/ViewSystemTypes.h"

namespace game_test {

// The shipped pages on a page controller, the screen coordinator and the run's screens, in a
// scene of their own (no run, no songs). Frames are 0.05 s.
class ScreensTest : public GameTest {
  protected:
    ScreensTest() {
        QuillbeamGames::GlobalTimer::ResetForTests();
        engine::WallClock::Set(std::make_shared<engine::ManualClock>(int64_t{1704067200} * 1000));
        ViewSystem::ResetViewSystemStatics();
        engine::Resources::Clear();
        engine::LocalizationManager::Reset();
        scene = E().CreateScene("Game");
        QuillbeamGames::GlobalTimer::Instance();
        engine::GameObject::Create("Systems", scene)
            ->AddComponent<QuillbeamGames::RoutineManager>();
        // The fixture's own lazily made timer is no line of the screens.
        log.sink->Clear();
    }
    ~ScreensTest() override {
        Game::GameScreens::Uninstall();
        eng.reset();
        ViewSystem::ResetViewSystemStatics();
        QuillbeamGames::GlobalTimer::ResetForTests();
        engine::WallClock::Set(nullptr);
        engine::Resources::Clear();
        engine::LocalizationManager::Reset();
    }

    // Builds the screens and runs their first frames.
    void Boot() {
        auto pages = Game::ViewContent::Load(engine::TypeRegistry::Global());
        if (pages) EditPages(*pages);
        manager = Game::GameScreens::Build(*scene, pages);
        ASSERT_NE(manager, nullptr);
        ui.StepFrames(2);
        ASSERT_NE(Controller(), nullptr);
        ASSERT_TRUE(Controller()->IsReady());
        EXPECT_EQ(log.sink->Messages(engine::LogLevel::Warning), std::vector<std::string>{});
    }
    // Changes the shipped pages before the screens are built (pages that come with later
    // screens); nothing by default.
    virtual void EditPages(ViewSystem::ViewSystemSaveData&) {}
    static ViewSystem::ViewController* Controller() {
        return ViewSystem::ViewController::Instance.Get();
    }
    static Game::IRunScreens& Screens() { return *Game::IRunScreens::Current(); }
    std::string CurrentPage() const {
        auto* c = Controller();
        return c && c->currentViewPage ? c->currentViewPage->name : "";
    }
    bool Live(const std::string& overlay) const {
        return Controller()->IsOverPageLive(overlay, false);
    }
    // Runs a block on the routine host until it ends; false when it has not after `seconds`.
    bool RunBlock(engine::Block block, float seconds = 5.0f) {
        auto routine = QuillbeamGames::RoutineManager::Instance()->StartCoroutine(std::move(block));
        for (float t = 0; t < seconds && !routine->IsDone(); t += 0.05f) ui.StepFrames(1);
        return routine->IsDone();
    }
    void Settle(float seconds = 1.5f) { ui.StepSeconds(seconds); }

    engine::Scene* scene = nullptr;
    Game::UIManager* manager = nullptr;
    testing_support::UiDriver ui{E(), 0.05f};
};

}  // namespace game_test
