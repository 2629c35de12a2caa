#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/AudioClip.h"
#include "game/songs/MusicAnalysis.h"

namespace game_test {

// An analysis whose results are written by the test: it reports the scripted progress figures,
// one per poll, and is done after the last.
class ScriptedMusicAnalysis : public Game::IMusicAnalysis {
  public:
    std::vector<float> progressSteps{0.5f, 1.0f};
    std::vector<Game::AnalysisBeat> beats;
    std::vector<Game::AnalysisOnset> onsets;
    std::vector<Game::AnalysisTrackValue> segments;
    mutable size_t polls = 0;
    bool stopped = false;

    // Each read of the progress moves the script on by one figure.
    float progress() const override {
        if (progressSteps.empty()) return 1.0f;
        return progressSteps[std::min(polls++, progressSteps.size() - 1)];
    }
    bool isDone() const override { return polls >= progressSteps.size(); }
    void Stop() override { stopped = true; }
    std::vector<Game::AnalysisBeat> Beats() const override { return beats; }
    std::vector<Game::AnalysisOnset> Onsets() const override { return onsets; }
    std::vector<Game::AnalysisTrackValue> TrackValues(const std::string& name) const override {
        return name == "Segments" ? segments : std::vector<Game::AnalysisTrackValue>{};
    }
};

class ScriptedMusicAnalyzer : public Game::IMusicAnalyzer {
  public:
    std::shared_ptr<ScriptedMusicAnalysis> next = std::make_shared<ScriptedMusicAnalysis>();
    std::vector<std::shared_ptr<engine::AudioClip>> analysed;

    std::shared_ptr<Game::IMusicAnalysis> Analyze(
        std::shared_ptr<engine::AudioClip> clip) override {
        analysed.push_back(std::move(clip));
        return next;
    }
};

// Segment boundaries at the given seconds.
inline std::vector<Game::AnalysisTrackValue> Segments(std::initializer_list<float> times) {
    std::vector<Game::AnalysisTrackValue> values;
    for (float t : times) values.push_back({t, 1.0f});
    return values;
}

}  // namespace game_test
