#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/analysis/AnalysisTypes.h"

// The passes of a music analysis. Each reads the shared mono mix (read-only) and returns its own
// list; none keeps state between calls, so passes run on any thread, one beside the other.
namespace engine::detail {

// What a pass shares with its analysis: the stop request (read once a hop) and the count of
// frames done (added to as the pass advances; the analysis turns it into its progress).
struct PassControl {
    const std::atomic<bool>& stop;
    std::atomic<int64_t>& framesDone;
};

// A window or hop size given in frames at 44.1 kHz, as the power of two nearest to the same
// duration at `frequency` (at least 16 frames).
int ScaledSize(int framesAt44k, int frequency);

// The average of the channels of each frame; a non-finite sample counts as 0.
std::vector<float> MixToMono(const float* interleaved, size_t frames, int channels);

// Whether any sample of the mix between the two times (seconds, clamped to the mix) reaches
// kSilenceLevel. aubio's own silence gate looks at the hop in hand when a detection comes out,
// which is some hops after the attack: a short click followed by silence would be dropped. The
// passes switch it off and ask this of the time around each result instead.
bool Audible(const std::vector<float>& mono, int frequency, double from, double to);
// Peak amplitude below which the mix counts as silent (-70 dBFS).
inline constexpr float kSilenceLevel = 3.1622776e-4f;
// aubio's silence gate, set low enough that it never closes.
inline constexpr float kNoSilenceGate = -1000.0f;

// aubio's constructors plan FFTs, and the FFT library's planner is not thread-safe: every
// aubio object of the passes is made and deleted under this lock.
std::mutex& AubioSetupMutex();

std::vector<Beat> FindBeats(const std::vector<float>& mono, int frequency,
                            const AnalysisSettings& settings, PassControl control);
// Each beat's tempo from the beats around it: aubio's beats sit on its hop grid, so the tempo of
// a single interval is coarse; the slope of a least-squares line through up to kTempoSpan beats
// either side is fine enough. The tracker's own period (60 / its bpm) numbers the beats, so a
// missed beat does not halve the figure. A beat whose tracker had no tempo keeps 0.
void RefineTempo(std::vector<Beat>& beats);
inline constexpr int kTempoSpan = 8;

std::vector<Onset> FindOnsets(const std::vector<float>& mono, int frequency,
                              const AnalysisSettings& settings, PassControl control);
// Seconds from `timestamp` to the next peak of the short-time energy, at most kMaxOnsetLength.
float AttackLength(const std::vector<float>& mono, int frequency, float timestamp);
std::vector<TrackValue> FindSegments(const std::vector<float>& mono, int frequency,
                                     const AnalysisSettings& settings, PassControl control);

}  // namespace engine::detail
