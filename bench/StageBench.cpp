// Cost of one frame of a shipped backdrop: its beat visuals (the sun's beat pulse and spectrum
// rise, the spectrum line, eight spectrum bars) and its nine lane hints with their controller,
// and its layers, masks and step objects (which take no frame work), stepped by the engine's
// frame loop. The figure per iteration is one whole engine frame of that scene.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/audio/BPMController.h"
#include "game/songs/SongContent.h"
#include "game/stage/EnvironmentController.h"
#include "game/stage/EnvironmentData.h"
#include "game/stage/EnvironmentSet.h"
#include "game/stage/StageBuilder.h"
#include "gamesystem/ApplicationController.h"

namespace {

void BM_StageFrame(benchmark::State& state) {
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    QuillbeamGames::GameSystem::RegisterGameSystemTypes(engine::TypeRegistry::Global());
    Game::RegisterGameTypes(engine::TypeRegistry::Global());
    Game::SongContent::SetBuiltInRoot(RIDER_SOURCE_CONTENT);
    engine::Engine eng;
    auto* scene = eng.CreateScene("Stage");
    auto* bpm = engine::GameObject::Create("Beat", scene)->AddComponent<Game::BPMController>();
    // Only its spectrum is read here; its own frame work needs the audio controller.
    bpm->SetEnabled(false);
    for (size_t i = 0; i < bpm->GetSpectrum().size(); ++i)
        bpm->GetSpectrum()[i] = static_cast<float>(i % 7) / 7.0f;
    auto* rider = engine::GameObject::Create("Rider", scene);
    rider->transform()->SetLocalPosition({0.3f, -0.6f, 0});
    auto* controllerObject = engine::GameObject::Create("Environment", scene);
    auto* controller = controllerObject->AddComponent<Game::EnvironmentController>();
    controller->EnsureMaterials();
    controller->environmentData =
        Game::StageBuilder::LoadAll({controller, rider->transform(), bpm});
    controller->SetEnviromentSet("Purple");
    eng.Step(1.0f / 60.0f);
    if (!controller->currentSet) {
        state.SkipWithError("no backdrop");
        return;
    }
    float phase = 0.0f;
    for (auto _ : state) {
        phase = phase + 0.05f > 1.0f ? 0.0f : phase + 0.05f;
        Game::BPMController::BPMProgress(phase);
        eng.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(controller->currentSet->transform()->localScale());
    }
}
BENCHMARK(BM_StageFrame);

}  // namespace
