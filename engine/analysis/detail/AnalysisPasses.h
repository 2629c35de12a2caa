#pragma once
#include <algorithm>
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

// A piece of the mix that one task of a pass works on: it reads frames [from, to) and keeps the
// results that fall in [first, last). The pieces of a pass cut the mix at fixed places (every
// kChunkSeconds, on the hop grid), so the results are the same whatever the thread count; the
// frames read before and after a piece let the detectors settle as in one long run.
struct Span {
    size_t from = 0, to = 0;
    size_t first = 0, last = 0;
};
inline constexpr double kChunkSeconds = 30.0;
// Seconds read before and after each piece: the beat tracker needs several beats of history to
// lock on, the onset detector's threshold a second, the timbre frames one window.
inline constexpr double kBeatPreRoll = 8.0;
inline constexpr double kBeatPostRoll = 1.0;
inline constexpr double kOnsetPreRoll = 1.0;
inline constexpr double kOnsetPostRoll = 0.5;
// How many of the n frames read from `pos` on lie in the piece's kept range (the progress counts
// each frame of the mix once per pass).
inline int64_t Counted(size_t pos, size_t n, const Span& span) {
    const size_t from = std::clamp(pos, span.first, span.last);
    const size_t to = std::clamp(pos + n, span.first, span.last);
    return static_cast<int64_t>(to - from);
}
// The pieces of a mix of `frames`, cut every `chunkFrames`, each read with the frames around it.
std::vector<Span> Spans(size_t frames, size_t chunkFrames, size_t preRoll, size_t postRoll);
// The frames of a piece: kChunkSeconds on the grid of every hop of the settings.
size_t ChunkFrames(int frequency, const AnalysisSettings& settings);

// The tracker's beats of one piece (their bpm the tracker's own estimate).
std::vector<Beat> FindBeats(const std::vector<float>& mono, int frequency,
                            const AnalysisSettings& settings, PassControl control, Span span);
// The beats of the pieces in order, a beat that repeats the last of the piece before (within
// half a beat) dropped, and each beat's tempo refined.
std::vector<Beat> MergeBeats(const std::vector<std::vector<Beat>>& pieces);
// Each beat's tempo from the beats around it: aubio's beats sit on its hop grid, so the tempo of
// a single interval is coarse; the slope of a least-squares line through up to kTempoSpan beats
// either side is fine enough. The tracker's own period (60 / its bpm) numbers the beats, so a
// missed beat does not halve the figure. A beat whose tracker had no tempo keeps 0.
void RefineTempo(std::vector<Beat>& beats);
inline constexpr int kTempoSpan = 8;

std::vector<Onset> FindOnsets(const std::vector<float>& mono, int frequency,
                              const AnalysisSettings& settings, PassControl control, Span span);
// Seconds from `timestamp` to the next peak of the short-time energy, at most kMaxOnsetLength.
float AttackLength(const std::vector<float>& mono, int frequency, float timestamp);
// The MFCC frames of the hops of a piece (kMfccCoefficients floats a frame), read with a
// window's worth of frames before so that they equal those of one long run.
inline constexpr int kMfccCoefficients = 13;
std::vector<float> MfccFrames(const std::vector<float>& mono, int frequency,
                              const AnalysisSettings& settings, PassControl control, Span span);
// The "Segments" track from the MFCC frames of the whole mix, `hop` frames apart.
std::vector<TrackValue> FindSegments(std::vector<float> frames, int frequency, int hop);

}  // namespace engine::detail
