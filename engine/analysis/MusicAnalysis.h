#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/analysis/AnalysisTypes.h"

namespace engine {

class AudioClip;
struct DecodedAudio;

// The analysis of one piece of audio, running on a worker thread of its own from the moment
// RhythmAnalyzer makes it. The main thread polls `progress` and `isDone` once a frame; once
// `isDone` holds, the results are fixed and may be read from any thread. Stop ends the work
// early: isDone then holds with no results, and `stopped` says so.
// Destroying the analysis stops it and waits for the worker.
//
// The audio is mixed to mono once (channels averaged; non-finite samples count as silence), and
// that one mix is shared read-only by the three passes: beats with their BPM (aubio_tempo),
// onsets with their attack (aubio_onset) and the "Segments" track (a novelty curve over MFCC
// frames). Each pass is sequential over its frames, so the same samples give the same results
// whatever the thread count or the run.
class MusicAnalysis {
  public:
    MusicAnalysis(const MusicAnalysis&) = delete;
    MusicAnalysis& operator=(const MusicAnalysis&) = delete;
    ~MusicAnalysis();

    // 0 to 1: the share of the work done; exactly 1 once isDone holds (also after Stop).
    float progress() const;
    bool isDone() const;
    // Asks the worker to end at its next hop; returns at once. Safe from any thread.
    void Stop();
    // Whether Stop ended the analysis before it finished.
    bool stopped() const;
    // Blocks the caller until isDone (for tools and benchmarks; the game polls).
    void Wait();

    // Seconds of audio analysed and the rate it was read at.
    float length() const { return m_length; }
    int frequency() const { return m_frequency; }
    const std::string& name() const { return m_name; }

    // The results, in time order, once isDone holds (empty before). The ranged forms keep the
    // values with start <= timestamp <= end.
    const std::vector<Beat>& beats() const;
    const std::vector<Onset>& onsets() const;
    std::vector<Beat> GetBeats(float start, float end) const;
    std::vector<Onset> GetOnsets(float start, float end) const;
    // The values of a named track ("Segments" is the one there is); empty for any other name.
    std::vector<TrackValue> GetTrack(const std::string& trackName, float start, float end) const;
    // The median BPM of the beats (0 without a beat): the tempo of the whole piece.
    float bpm() const;

  private:
    friend class RhythmAnalyzer;
    struct Shared;
    MusicAnalysis(std::string name, int frequency, float length, AnalysisSettings settings);
    // Starts the worker (or finishes at once when there is nothing to analyse).
    void Start(std::shared_ptr<const AudioClip> clip, int64_t firstFrame, int64_t frames);
    void Start(std::vector<float> interleaved, int channels);

    std::string m_name;
    int m_frequency = 0;
    float m_length = 0;
    AnalysisSettings m_settings;
    std::shared_ptr<Shared> m_shared;
    std::thread m_worker;
};

}  // namespace engine
