// Reading the game's pages: the shipped element templates (every template built and registered
// in the resources table) and the view data asset (every page read, its templates resolved), from
// texts already in memory, then from the files as the game scene reads them when it is built. The
// last benchmark adds a page controller waking over that data and the first full page shown, one
// 1/60 s frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/screens/ViewContent.h"
#include "game/songs/SongContent.h"
#include "gamesystem/ApplicationController.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewSystemSaveData.h"
#include "viewsystem/ViewSystemTypes.h"

namespace {

std::string Read(const char* relative) {
    const char* env = std::getenv("RIDER_CONTENT");
    const std::filesystem::path content = env ? env : RIDER_SOURCE_CONTENT;
    std::ifstream in(content / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Register() {
    auto& registry = engine::TypeRegistry::Global();
    engine::RegisterEngineTypes(registry);
    QuillbeamGames::GameSystem::RegisterGameSystemTypes(registry);
    Game::RegisterGameTypes(registry);
}

void BM_ReadViewContent(benchmark::State& state) {
    Register();
    const std::string templates = Read(Game::ViewContent::kTemplatesFile);
    const std::string data = Read(Game::ViewContent::kViewDataFile);
    engine::Engine eng;
    for (auto _ : state) {
        engine::Resources::Clear();
        auto content =
            Game::ViewContent::LoadTexts(templates, data, engine::TypeRegistry::Global());
        if (!content) {
            state.SkipWithError("the shipped view content does not read");
            return;
        }
        benchmark::DoNotOptimize(content);
    }
}
BENCHMARK(BM_ReadViewContent)->Unit(benchmark::kMillisecond);

// The same from the content folder, both files read from disk as the game scene reads them.
void BM_LoadViewContentFiles(benchmark::State& state) {
    Register();
    const char* env = std::getenv("RIDER_CONTENT");
    Game::SongContent::SetBuiltInRoot(env ? env : RIDER_SOURCE_CONTENT);
    engine::Engine eng;
    for (auto _ : state) {
        engine::Resources::Clear();
        auto content = Game::ViewContent::Load(engine::TypeRegistry::Global());
        if (!content) {
            state.SkipWithError("the shipped view content does not load");
            return;
        }
        benchmark::DoNotOptimize(content);
    }
}
BENCHMARK(BM_LoadViewContentFiles)->Unit(benchmark::kMillisecond);

void BM_WakeControllerAndShowAPage(benchmark::State& state) {
    Register();
    const std::string templates = Read(Game::ViewContent::kTemplatesFile);
    const std::string data = Read(Game::ViewContent::kViewDataFile);
    for (auto _ : state) {
        state.PauseTiming();
        ViewSystem::ResetViewSystemStatics();
        engine::Resources::Clear();
        {
            engine::Engine eng;
            eng.CreateScene("Bench");
            state.ResumeTiming();
            auto content =
                Game::ViewContent::LoadTexts(templates, data, engine::TypeRegistry::Global());
            auto* go = engine::GameObject::Create("ViewController");
            go->SetActive(false);
            auto* controller = go->AddComponent<ViewSystem::ViewController>();
            controller->viewSystemSaveData = content;
            go->SetActive(true);
            eng.Step(1.0f / 60.0f);
            controller->ChangePage("SongList_Full");
            eng.Step(1.0f / 60.0f);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WakeControllerAndShowAPage)->Unit(benchmark::kMillisecond);

}  // namespace
