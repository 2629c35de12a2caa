#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace Game {

// What the chart generator reads of one analysed clip. Times are seconds from the clip's start.
struct AnalysisBeat {
    float timestamp = 0.0f;
    float bpm = 0.0f;
};
struct AnalysisOnset {
    float timestamp = 0.0f;
    float length = 0.0f;
};
struct AnalysisTrackValue {
    float timestamp = 0.0f;
    float value = 0.0f;
};

// One analysis of a clip that runs in the background: polled once a frame on the main thread
// until it is done; the results are read only after that.
class IMusicAnalysis {
  public:
    virtual ~IMusicAnalysis() = default;
    // 0 to 1.
    virtual float progress() const = 0;
    virtual bool isDone() const = 0;
    // Asks the analysis to end early; its results stay whatever it found so far.
    virtual void Stop() {}
    virtual std::vector<AnalysisBeat> Beats() const = 0;
    virtual std::vector<AnalysisOnset> Onsets() const = 0;
    // The values of a named track ("Segments": the boundaries between sections).
    virtual std::vector<AnalysisTrackValue> TrackValues(const std::string& name) const = 0;
};

// Starts analyses. The game holds one; the engine's component stands behind it.
class IMusicAnalyzer {
  public:
    virtual ~IMusicAnalyzer() = default;
    // Starts the analysis of the whole clip; none when it cannot start.
    virtual std::shared_ptr<IMusicAnalysis> Analyze(std::shared_ptr<engine::AudioClip> clip) = 0;
};

}  // namespace Game
