// One frame of the lobby with its pages live: the game scene with its screens, booted on a later
// launch (the lessons done, so no run starts by itself) and settled on the lobby's full page, the
// home page with its song list (ten rows in view); each iteration is one 1/60 s frame. The
// counters name what was on screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ApplicationPaths.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/StreamLogSink.h"
#include "engine/TypeRegistry.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/GameScene.h"
#include "game/GameStatics.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/UI_FirstGift.h"
#include "game/songs/SongContent.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"
#include "viewsystem/View.h"
#include "viewsystem/ViewController.h"

namespace {

using Game::MainGamePlayData;
using QuillbeamGames::GameSystem::ApplicationController;

void ResetStatics() {
    Game::GameStatics::Reset();
    engine::TypeRegistry::Global().Reset();
}

// The page the lobby shows once its loading overlay and page change are over; empty while it is
// still on its way.
std::string SettledPage() {
    auto* c = ViewSystem::ViewController::Instance.Get();
    if (!c || c->IsPageTransition() || c->IsOverPageLive("LazyLoading", true)) return {};
    const std::string page = c->currentViewPage ? c->currentViewPage->name : std::string();
    return page == "Result" || page == "SolidBG_FullPage" ? std::string() : page;
}

struct Lobby {
    std::unique_ptr<engine::Engine> engine;
    std::string page;
    int bootFrames = 0;

    Lobby() {
        ResetStatics();
        engine::DataFolder::SetRoot(std::filesystem::temp_directory_path() / "rider_bench_lobby");
        std::filesystem::remove_all(engine::DataFolder::Root());
        Game::SongContent::SetBuiltInRoot(RIDER_SOURCE_CONTENT);
        // The localisation reads the same content (its language tables).
        ::setenv(engine::ApplicationPaths::kContentVariable, RIDER_SOURCE_CONTENT, 1);
        engine = std::make_unique<engine::Engine>();
        Game::GameSceneSettings settings;
        settings.withScreens = true;
        Game::GameScene::Register(*engine, settings);
        EntityToPrefs::PrefsProvider::SetInt(MainGamePlayData::firstTimeFlag, 0);
        for (const char* type : {"Normal", "Tap", "Path"})
            EntityToPrefs::PrefsProvider::SetInt(std::string("TutorialStep_") + type, 1);
        // A returning player: the welcome gift was claimed, so nothing covers the home page.
        EntityToPrefs::PrefsProvider::SetInt(Game::UI_FirstGift::PP_FirstGift, 1);
        engine->LoadScene(Game::GameScene::kName);
        auto* app = ApplicationController::Instance;
        auto* run = Game::GameScene::RunData();
        // At most 20 s of frames to reach the lobby and settle there.
        for (; bootFrames < 1200 && page.empty(); ++bootFrames) {
            engine->Step(1.0f / 60.0f);
            const bool inLobby =
                app && run && run->songsaveDataManager && run->songsaveDataManager->IsInit &&
                app->CurrentApplicationState() == ApplicationController::ApplicationState::Lobby;
            if (inLobby) page = SettledPage();
        }
    }
    ~Lobby() {
        engine.reset();
        ResetStatics();
    }
};

void BM_LobbyFrameWithPagesLive(benchmark::State& state) {
    engine::Log::AddSink(std::make_shared<engine::StreamLogSink>(engine::LogLevel::Error));
    Lobby lobby;
    if (lobby.page.empty()) {
        state.SkipWithError("the lobby did not settle on its page");
        return;
    }
    for (auto _ : state) lobby.engine->Step(1.0f / 60.0f);
    state.SetLabel("page " + lobby.page);
    state.counters["boot_frames"] = lobby.bootFrames;
    state.counters["behaviours"] =
        static_cast<double>(lobby.engine->FindObjectsOfType<engine::Behaviour>().size());
}
BENCHMARK(BM_LobbyFrameWithPagesLive)->Unit(benchmark::kMicrosecond);

}  // namespace
