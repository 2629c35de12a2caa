// One frame of the run's HUD: the shipped "Play" page up on the page controller and the screen
// coordinator (no game scene, nothing drawn), its score label, song line, hearts, progress bar
// and combo label reading a run data whose score, clock and hearts change every frame (a heart
// lost and regained in turn, so the bursts play), and the combo text popping every frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/run/MainGamePlayData.h"
#include "game/run/RunScreens.h"
#include "game/screens/GameScreens.h"
#include "game/screens/UI_GameplayScore.h"
#include "game/screens/UI_Heart.h"
#include "game/screens/UI_MusicTimeline.h"
#include "game/screens/ViewContent.h"
#include "gamesystem/ApplicationController.h"
#include "utility/singletons/RoutineManager.h"
#include "viewsystem/UIPlayerInput.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewSystemTypes.h"

namespace {

void BM_PlayPageHudFrame(benchmark::State& state) {
    setenv("RIDER_CONTENT", RIDER_SOURCE_CONTENT, 0);
    auto& registry = engine::TypeRegistry::Global();
    engine::RegisterEngineTypes(registry);
    QuillbeamGames::GameSystem::RegisterGameSystemTypes(registry);
    Game::RegisterGameTypes(registry);
    ViewSystem::ResetViewSystemStatics();
    engine::Resources::Clear();
    auto run = std::make_shared<Game::MainGamePlayData>();
    run->nodeTimeRange = {2, 180};
    run->gameTimeCounter = 2;
    {
        engine::Engine eng;
        auto* scene = eng.CreateScene("Bench");
        // The templates are objects of this engine: made and dropped while it runs.
        auto content = Game::ViewContent::Load(registry);
        if (!content) {
            state.SkipWithError("the shipped view content does not read");
            return;
        }
        engine::GameObject::Create("Systems", scene)
            ->AddComponent<QuillbeamGames::RoutineManager>();
        Game::GameScreens::Build(*scene, content);
        for (int i = 0; i < 3; ++i) eng.Step(1.0f / 60.0f);
        ViewSystem::ViewController::Instance->ChangePage("Play");
        for (int i = 0; i < 60; ++i) eng.Step(1.0f / 60.0f);
        auto* page = ViewSystem::UIPlayerInput::Find("Play", "Play");
        if (!page) {
            state.SkipWithError("the Play page did not show");
            return;
        }
        page->GetComponent<Game::UI_GameplayScore>()->mainGamePlayData = run.get();
        page->GetComponent<Game::UI_MusicTimeline>()->mainGamePlayData = run.get();
        page->Find("Hearts")->GetComponent<Game::UI_Heart>()->mainGamePlayData = run.get();
        auto* screens = Game::IRunScreens::Current();
        int frame = 0;
        for (auto _ : state) {
            ++frame;
            run->score += 37.5f;
            run->gameTimeCounter += 1.0f / 60.0f;
            run->heartCount = frame % 2 ? 3 : 4;
            screens->SetComboText(std::to_string(frame % 500));
            eng.Step(1.0f / 60.0f);
        }
        Game::GameScreens::Uninstall();
        ViewSystem::ResetViewSystemStatics();
        content.reset();
        engine::Resources::Clear();
    }
}
BENCHMARK(BM_PlayPageHudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
