/*
 * Checks two visuals driven by BPMController: a scale that follows the beat phase and a line that
 * plots the spectrum. The fixture gives the controller a known ramp as its spectrum, and the phase
 * is set through the static BPMProgress. Results are read after E().Step, since the components do
 * their work in the engine's frame.
 */
#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/audio/BPMController.h"
#include "game/scenekit/BeatVisuals.h"
#include "game/scenekit/SceneKitFixture.h"

namespace {

class BeatVisualsTest : public scenekit_test::SceneKitTest {
  protected:
    BeatVisualsTest() {
        auto* go = engine::GameObject::Create("Beat", scene);
        bpm = go->AddComponent<Game::BPMController>();
        // Only the spectrum is read here.
        bpm->SetEnabled(false);
        for (size_t i = 0; i < bpm->GetSpectrum().size(); ++i) {
            // The ramp gives each bin a different height, so a point drawn from the wrong bin
            // shows.
            bpm->GetSpectrum()[i] = static_cast<float>(i) / 64.0f;
        }
    }
    // The beat phase is static and outlives the scene, so it goes back to 0 for the next test.
    ~BeatVisualsTest() override { Game::BPMController::BPMProgress(0.0f); }

    Game::BPMController* bpm = nullptr;
};

TEST_F(BeatVisualsTest, TheBeatScalerTakesItsCurveAtTheBeatPhase) {
    auto* go = engine::GameObject::Create("Pulse", scene);
    auto* pulse = go->AddComponent<Game::ScaleByBeat>();
    pulse->scaleCurve.AddKey(0.0f, 2.0f);
    pulse->scaleCurve.AddKey(1.0f, 1.0f);
    struct Case {
        float phase;
        float scale;
    };
    for (const Case c : {Case{0.0f, 2.0f}, Case{1.0f, 1.0f}}) {
        // The phase has to be set before the step, which is when the scaler samples its curve.
        // Both phases sit on a key, so the check does not depend on how the curve blends between
        // keys.
        Game::BPMController::BPMProgress(c.phase);
        E().Step(1.0f / 60.0f);
        EXPECT_EQ(go->transform()->localScale(), (engine::Vector3{c.scale, c.scale, c.scale}))
            << c.phase;
    }
}

TEST_F(BeatVisualsTest, TheSpectrumLineDrawsOnePointPerBinAroundItsCentre) {
    auto* go = engine::GameObject::Create("Line", scene);
    auto* line = go->AddComponent<engine::LineRenderer>();
    auto* spectrum = go->AddComponent<Game::SpectrumLine>();
    spectrum->Awake();
    spectrum->bpmController = bpm;
    // x runs from -32 in steps of 64 / 64 = 1, and y is twice the bin's value: bin 10 lands at -32
    // + 10 = -22 and 2 x 10 / 64 = 0.3125.
    spectrum->scaleRatio = {64, 2, 1};
    E().Step(1.0f / 60.0f);
    ASSERT_EQ(line->positionCount(), 64);
    struct Case {
        int index;
        engine::Vector3 point;
    };
    const Case cases[] = {
        {0, {-32, 0, 0}}, {10, {-22, 0.3125f, 0}}, {32, {0, 1, 0}}, {63, {31, 1.96875f, 0}}};
    for (const auto& c : cases) {
        EXPECT_EQ(line->positions()[static_cast<size_t>(c.index)], c.point) << c.index;
    }
}

}  // namespace
