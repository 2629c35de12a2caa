#pragma once
#include <memory>

#include "engine/analysis/RhythmAnalyzer.h"
#include "game/songs/MusicAnalysis.h"

namespace Game {

// The chart generator's view of the engine's music analysis: each Analyze runs the engine's
// analysis of the whole clip on its worker thread; the generator polls it on the main thread.
class EngineMusicAnalyzer : public IMusicAnalyzer {
  public:
    EngineMusicAnalyzer() = default;
    explicit EngineMusicAnalyzer(engine::AnalysisSettings settings) : m_analyzer(settings) {}

    std::shared_ptr<IMusicAnalysis> Analyze(std::shared_ptr<engine::AudioClip> clip) override;

  private:
    engine::RhythmAnalyzer m_analyzer;
};

}  // namespace Game
