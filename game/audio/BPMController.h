#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "engine/FrequencyBands.h"
#include "gamesystem/ComponentLifeCycle.h"

namespace Game {

class AudioController;
class MainGamePlayData;

// The beat clock: the current song's visual tempo (static), the run clock's phase within the
// current beat (static, updated every frame) and the 64-bin spectrum of what the player hears.
// Main thread only.
class BPMController : public QuillbeamGames::GameSystem::ComponentLifeCycle {
  public:
    static constexpr int kSpectrumBins = 64;

    static float BPM();
    static void BPM(float value) { s_bpm = value; }
    static float BPMProgress() { return s_bpmProgress; }
    static void BPMProgress(float value) { s_bpmProgress = value; }
    // Tempos above this are halved until they are not.
    static float BPMFreshHold;

    // Sets the tempo, halving it while it is above BPMFreshHold (140 gives 70, 300 gives 75).
    // A tempo that is not finite (or that is negative) is refused and logged: the tempo
    // stays as it was.
    static void SetBPM(float bpm);
    // (t mod p) / p with p = 60 / bpm, the sign of t kept (so -1..0 during a lead-in); 0 when
    // the beat length is not finite.
    static float BeatPhase(float runClock, float bpm);

    // Injected.
    AudioController* audioController = nullptr;
    MainGamePlayData* mainGamePlayData = nullptr;
    // The run clock, seconds: when set, it stands in for the run data's gameTimeCounter.
    std::function<float()> runClock;

    engine::FFTWindow FFTWindow = engine::FFTWindow::BlackmanHarris;
    // The index of the current beat, floor(run clock / beat length).
    int32_t lastIndex = 0;

    void Init() override {}
    void OnBeat() {}
    // The latest spectrum (shared, overwritten every frame).
    std::array<float, kSpectrumBins>& GetSpectrum() { return m_spectrum; }

    // Forgets the statics. Test fixtures call it.
    static void ResetStatics();

  protected:
    void Update() override;

  private:
    static float s_bpm;
    static float s_bpmProgress;
    std::array<float, kSpectrumBins> m_spectrum{};
};

}  // namespace Game
