/*
 * Adapts the engine's music analysis to the chart generator's interface. Analyze starts an engine
 * analysis and wraps it; the wrapper passes state calls straight on and copies the results into
 * the game's own structs.
 */
#include "game/songs/EngineMusicAnalyzer.h"

#include <limits>

#include "engine/AudioClip.h"

namespace Game {

namespace {

// Used with both signs as a time window that spans the whole track. The negated maximum is the
// lowest finite float, whereas min() would be a tiny positive number.
constexpr float kEverything = std::numeric_limits<float>::max();

// Shares ownership of the engine's analysis. The pointer is used unchecked, so it must not be
// null; Analyze makes sure of that before wrapping.
class EngineAnalysis : public IMusicAnalysis {
  public:
    explicit EngineAnalysis(std::shared_ptr<engine::MusicAnalysis> analysis)
        : m_analysis(std::move(analysis)) {}

    float progress() const override { return m_analysis->progress(); }
    bool isDone() const override { return m_analysis->isDone(); }
    void Stop() override { m_analysis->Stop(); }
    // Builds a new vector on each call, as the two below do, so keep the result rather than
    // calling again inside a loop.
    std::vector<AnalysisBeat> Beats() const override {
        std::vector<AnalysisBeat> out;
        for (const auto& b : m_analysis->beats()) out.push_back({b.timestamp, b.bpm});
        return out;
    }
    std::vector<AnalysisOnset> Onsets() const override {
        std::vector<AnalysisOnset> out;
        for (const auto& o : m_analysis->onsets()) out.push_back({o.timestamp, o.length});
        return out;
    }
    std::vector<AnalysisTrackValue> TrackValues(const std::string& name) const override {
        std::vector<AnalysisTrackValue> out;
        for (const auto& v : m_analysis->GetTrack(name, -kEverything, kEverything))
            out.push_back({v.timestamp, v.value});
        return out;
    }

  private:
    std::shared_ptr<engine::MusicAnalysis> m_analysis;
};

}  // namespace

std::shared_ptr<IMusicAnalysis> EngineMusicAnalyzer::Analyze(
    std::shared_ptr<engine::AudioClip> clip) {
    if (!clip) return nullptr;
    auto analysis = m_analyzer.Analyze(std::shared_ptr<const engine::AudioClip>(std::move(clip)));
    if (!analysis) return nullptr;
    return std::make_shared<EngineAnalysis>(std::move(analysis));
}

}  // namespace Game
