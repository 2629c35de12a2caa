/*
 * Checks the tempo rules, the beat phase and the per-frame update of the beat controller. Tempo
 * and progress are static and can outlast a test, so tests that depend on the tempo set it first.
 * The component takes its time from runClock and its spectrum from the playing music.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/AudioFixture.h"

using Game::BPMController;

namespace {

class BPMControllerBehaviour : public game_test::AudioControllerTest {};

}  // namespace

TEST_F(BPMControllerBehaviour, TempoIsHalvedWhileAboveTheThreshold) {
    // 128 itself stays, so the comparison is strict. Halving repeats until the tempo fits: 300
    // becomes 150, then 75.
    const std::pair<float, float> cases[] = {{128, 128}, {129, 64.5f}, {140, 70}, {300, 75},
                                             {512, 128}, {96, 96},     {0, 0}};
    for (auto [in, out] : cases) {
        BPMController::SetBPM(in);
        EXPECT_EQ(BPMController::BPM(), out) << in;
    }
}

TEST_F(BPMControllerBehaviour, ATempoThatIsNotFiniteIsIgnored) {
    BPMController::SetBPM(120);
    // Half of infinity is still infinity, so halving could not bring it down. The finite but
    // negative -60 is refused too.
    for (float bad : {std::numeric_limits<float>::infinity(), std::nanf(""), -60.0f}) {
        BPMController::SetBPM(bad);
        EXPECT_EQ(BPMController::BPM(), 120.0f);
    }
    EXPECT_TRUE(log.sink->Contains("refused tempo", engine::LogLevel::Warning));
}

TEST_F(BPMControllerBehaviour, PhaseIsThePositionWithinTheBeatKeepingTheClocksSign) {
    EXPECT_FLOAT_EQ(BPMController::BeatPhase(1.25f, 120), 0.5f);
    // At 120 a beat lasts 0.5 s, so -0.25 s is half a beat before zero.
    EXPECT_FLOAT_EQ(BPMController::BeatPhase(-0.25f, 120), -0.5f);
    EXPECT_FLOAT_EQ(BPMController::BeatPhase(2.0f, 120), 0.0f);
    EXPECT_EQ(BPMController::BeatPhase(3.3f, 0), 0.0f);  // infinite beat
}

TEST_F(BPMControllerBehaviour, EachFrameUpdatesPhaseBeatIndexAndSpectrumFromTheRunClock) {
    auto* go = engine::GameObject::Create("BPM", scene);
    auto* bpm = go->AddComponent<BPMController>();
    BPMController::SetBPM(120);
    Frames(1);
    EXPECT_EQ(BPMController::BPMProgress(), 0.0f);  // no run clock: nothing
    float clock = 1.25f;
    bpm->runClock = [&] { return clock; };
    // A loud 3000 Hz tone: bin 8 of 64 at 48000 Hz.
    auto tone = engine::AudioClip::Create("tone", 48000, 1, 48000);
    std::vector<float> data(48000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = 0.5f * std::sin(2.0f * 3.14159265f * 3000.0f * i / 48000.0f);
    tone->SetData(data, 0);
    controller->PlayMusic(tone);
    Frames(4);
    EXPECT_FLOAT_EQ(BPMController::BPMProgress(), 0.5f);
    // 1.25 s / 0.5 s = 2.5 beats, giving index 2 and phase 0.5.
    EXPECT_EQ(bpm->lastIndex, 2);
    auto& spectrum = bpm->GetSpectrum();
    EXPECT_EQ(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin(), 8);
    clock = -0.25f;
    Frames(1);
    EXPECT_FLOAT_EQ(BPMController::BPMProgress(), -0.5f);
    // -0.5 beats rounds down to -1; truncation would give 0 and merge the lead-in's last beat with
    // the first.
    EXPECT_EQ(bpm->lastIndex, -1);
}
