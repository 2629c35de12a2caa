// Cost of one frame of the scene kit's beat visuals and lane hints: the nine lane hints and their
// controller, a beat scaler, the spectrum line and one spectrum scaler and vibrater, stepped by
// the engine's frame loop. The figure per iteration is one whole engine frame of that scene.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/BPMController.h"
#include "game/scenekit/BeatVisuals.h"
#include "game/scenekit/GridHint.h"

namespace {

void BM_SceneKitFrame(benchmark::State& state) {
    engine::Engine eng;
    auto* scene = eng.CreateScene("Kit");
    auto* audio = engine::GameObject::Create("Beat", scene);
    auto* bpm = audio->AddComponent<Game::BPMController>();
    // Only its spectrum is read here; its own frame work needs the audio controller.
    bpm->SetEnabled(false);
    for (size_t i = 0; i < bpm->GetSpectrum().size(); ++i) {
        bpm->GetSpectrum()[i] = static_cast<float>(i) / 64.0f;
    }

    auto* rider = engine::GameObject::Create("Rider", scene);
    rider->transform()->SetLocalPosition({0.3f, 1.1f, 0});
    auto* root = engine::GameObject::Create("Hints", scene);
    auto* controller = root->AddComponent<Game::GridHintController>();
    controller->player = rider->transform();
    for (int i = 0; i < 9; ++i) {
        auto* go = engine::GameObject::Create("Hint" + std::to_string(i), scene);
        go->transform()->SetLocalPosition(
            {static_cast<float>(i % 3 - 1), static_cast<float>(i / 3), 0});
        go->AddComponent<engine::SpriteRenderer>();
        auto* hint = go->AddComponent<Game::GridHint>();
        hint->farDistance = 2.0f;
        hint->SetPlayer(rider->transform());
        controller->gridHints.push_back(hint);
    }

    auto* beat = engine::GameObject::Create("Pulse", scene);
    auto* byBeat = beat->AddComponent<Game::ScaleByBeat>();
    byBeat->scaleCurve.AddKey(0.0f, 1.2f);
    byBeat->scaleCurve.AddKey(1.0f, 1.0f);

    auto* lineObject = engine::GameObject::Create("SpectrumLine", scene);
    lineObject->AddComponent<engine::LineRenderer>();
    auto* spectrumLine = lineObject->AddComponent<Game::SpectrumLine>();
    spectrumLine->Awake();
    spectrumLine->bpmController = bpm;

    auto* scalerObject = engine::GameObject::Create("Scaler", scene);
    auto* scaler = scalerObject->AddComponent<Game::SpectrumScaler>();
    scaler->bpmController = bpm;
    scaler->spectrumChannelRange = {2, 12};
    scaler->scaleDiff = {0.5f, 0.5f, 0.5f};
    auto* vibraterObject = engine::GameObject::Create("Vibrater", scene);
    auto* vibrater = vibraterObject->AddComponent<Game::SpectrumVibrater>();
    vibrater->bpmController = bpm;
    vibrater->spectrumChannelRange = {20, 40};
    vibrater->posDiff = {0, 1, 0};
    vibrater->captype = Game::SpectrumFollower::CapType::HighCap;

    float phase = 0.0f;
    for (auto _ : state) {
        phase = phase + 0.05f > 1.0f ? 0.0f : phase + 0.05f;
        Game::BPMController::BPMProgress(phase);
        eng.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(beat->transform()->localScale());
    }
}
BENCHMARK(BM_SceneKitFrame);

}  // namespace
