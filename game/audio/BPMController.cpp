/*
 * Turns the run clock into a beat number and a phase within that beat once per frame. SetBPM
 * stores the tempo in a static that Update reads, and Update publishes the phase in another
 * static, so readers need no pointer to the component. With a tempo of 0, the starting value, both
 * results are 0.
 */
#include "game/audio/BPMController.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "game/run/MainGamePlayData.h"

namespace Game {

float BPMController::BPMFreshHold = 128.0f;
float BPMController::s_bpm = 0.0f;
float BPMController::s_bpmProgress = 0.0f;

float BPMController::BPM() {
    return s_bpm;
}

void BPMController::SetBPM(float bpm) {
    if (!std::isfinite(bpm) || bpm < 0.0f) {
        engine::Log::Warning("BPMController.SetBPM: refused tempo " + std::to_string(bpm));
        return;
    }
    s_bpm = bpm;
    while (s_bpm > BPMFreshHold) s_bpm *= 0.5f;
}

float BPMController::BeatPhase(float runClock, float bpm) {
    const float p = 60.0f / bpm;
    if (!std::isfinite(p) || p <= 0.0f) return 0.0f;
    return std::fmod(runClock, p) / p;
}

void BPMController::Update() {
    if (!runClock && !mainGamePlayData) return;
    engine::FrequencyBands::GetSpectrumData(m_spectrum, 0, FFTWindow);
    const float t = runClock ? runClock() : mainGamePlayData->gameTimeCounter;
    s_bpmProgress = BeatPhase(t, s_bpm);
    const float p = 60.0f / s_bpm;
    // At 120 bpm p is 0.5, so t = 1.3 gives index 2 and phase 0.6; t = -0.2 gives index -1 and
    // phase -0.4.
    const float index = std::isfinite(p) && p > 0.0f ? std::floor(t / p) : 0.0f;
    // Clamped so that an absurd clock cannot overflow the index.
    lastIndex = std::isfinite(index) ? static_cast<int32_t>(std::clamp(index, -2.0e9f, 2.0e9f)) : 0;
}

void BPMController::ResetStatics() {
    BPMFreshHold = 128.0f;
    s_bpm = 0.0f;
    s_bpmProgress = 0.0f;
}

}  // namespace Game
