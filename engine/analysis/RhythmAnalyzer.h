#pragma once
#include <memory>
#include <string>

#include "engine/analysis/AnalysisTypes.h"
#include "engine/analysis/MusicAnalysis.h"

namespace engine {

class AudioClip;
struct DecodedAudio;

// Starts analyses (the audio controller's `rhythmAnalyzer`). Each call gives an analysis of its
// own, already running; the analyzer keeps no state beyond its settings.
class RhythmAnalyzer {
  public:
    RhythmAnalyzer() = default;
    explicit RhythmAnalyzer(AnalysisSettings settings) : m_settings(settings) {}

    // Analyses `clip` from `start` for `length` seconds (the rest of the clip when length < 0).
    // A null or empty clip gives an analysis that is done at once with no results. The clip is
    // read on the worker thread: it must not be changed (SetData) while the analysis runs.
    std::shared_ptr<MusicAnalysis> Analyze(std::shared_ptr<const AudioClip> clip, float start = 0,
                                           float length = -1) const;
    // Analyses decoded samples (moved in: nothing is copied before the mono mix).
    std::shared_ptr<MusicAnalysis> Analyze(DecodedAudio audio, std::string name) const;

    const AnalysisSettings& settings() const { return m_settings; }

  private:
    AnalysisSettings m_settings;
};

}  // namespace engine
