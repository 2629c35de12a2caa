/*
 * Finds the onsets of a mono mix and how long each attack takes to reach its peak. The mix goes
 * through aubio's onset detector one hop at a time, and detections that are out of range or
 * inaudible are dropped. Once the detector is released, a second look at the samples fills in each
 * attack's length. The stop flag is polled before each hop and progress is added after it, so a
 * stopped pass still returns the onsets found so far.
 */
#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/analysis/detail/AnalysisPasses.h"

namespace engine::detail {

namespace {
// The energy envelope is summed over blocks of about 1 ms and smoothed over kSmoothBlocks of
// them, so that the single periods of a tone do not read as peaks.
constexpr int kSmoothBlocks = 5;
}  // namespace

// Climbs the smoothed energy from the onset and stops at the first block that the next does not
// exceed, so a later, louder peak behind a dip is ignored. Gives 0 for a start past the end of the
// mix.
float AttackLength(const std::vector<float>& mono, int frequency, float timestamp) {
    if (frequency <= 0 || mono.empty()) return 0;
    const size_t block = static_cast<size_t>(std::max(1, frequency / 1000));
    const double blockSeconds = static_cast<double>(block) / frequency;
    const auto start =
        static_cast<size_t>(std::max(0.0, std::floor(static_cast<double>(timestamp) * frequency)));
    if (start >= mono.size()) return 0;
    // The extra kSmoothBlocks give the last smoothed value a full set of raw blocks to sum.
    const int blocks =
        static_cast<int>(std::ceil(kMaxOnsetLength / blockSeconds)) + kSmoothBlocks + 1;
    // energy[b]: the smoothed energy of the kSmoothBlocks blocks starting at block b.
    std::vector<double> raw(static_cast<size_t>(blocks), 0.0);
    for (int b = 0; b < blocks; ++b) {
        const size_t from = start + static_cast<size_t>(b) * block;
        // Past the end of the mix `to` falls to or below `from`, so the block keeps zero energy.
        const size_t to = std::min(mono.size(), from + block);
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += static_cast<double>(mono[i]) * mono[i];
        raw[static_cast<size_t>(b)] = sum;
    }
    const int peaks = blocks - kSmoothBlocks;
    std::vector<double> energy(static_cast<size_t>(peaks), 0.0);
    for (int b = 0; b < peaks; ++b) {
        for (int k = 0; k < kSmoothBlocks; ++k)
            energy[static_cast<size_t>(b)] += raw[static_cast<size_t>(b + k)];
    }
    // The first block whose energy is not exceeded by the next one is the peak.
    int peak = 0;
    while (peak + 1 < peaks &&
           energy[static_cast<size_t>(peak + 1)] > energy[static_cast<size_t>(peak)])
        ++peak;
    // The time is taken at the middle of the smoothing span: at 44100 Hz a block is 44 frames, so
    // a peak at block 0 gives 2 blocks, about 2 ms, not 0.
    const double seconds = (peak + kSmoothBlocks / 2) * blockSeconds;
    return static_cast<float>(std::min(seconds, static_cast<double>(kMaxOnsetLength)));
}

std::vector<Onset> FindOnsets(const std::vector<float>& mono, int frequency,
                              const AnalysisSettings& settings, PassControl control) {
    std::vector<Onset> onsets;
    const int hop = ScaledSize(settings.onsetHop, frequency);
    // The window may not be shorter than the hop, or aubio refuses to create the detector.
    const int window = std::max(hop, ScaledSize(settings.onsetWindow, frequency));
    aubio_onset_t* onset = nullptr;
    fvec_t* in = nullptr;
    fvec_t* out = nullptr;
    {
        std::lock_guard lock(AubioSetupMutex());
        onset = new_aubio_onset("default", static_cast<uint_t>(window), static_cast<uint_t>(hop),
                                static_cast<uint_t>(frequency));
        in = new_fvec(static_cast<uint_t>(hop));
        out = new_fvec(1);
        if (onset) aubio_onset_set_silence(onset, kNoSilenceGate);
    }
    // The zeros that fill up the last hop lie beyond this length, so a detection timed there is
    // dropped.
    const float length = static_cast<float>(mono.size()) / static_cast<float>(frequency);
    if (onset) {
        for (size_t pos = 0; pos < mono.size(); pos += static_cast<size_t>(hop)) {
            if (control.stop.load(std::memory_order_relaxed)) break;
            // The last hop may be short: with a hop of 512 and 1300 frames, the third takes 276
            // frames and 236 zeros. Without the fill, samples of the previous hop would remain in
            // the buffer.
            const size_t n = std::min(static_cast<size_t>(hop), mono.size() - pos);
            std::memcpy(in->data, mono.data() + pos, n * sizeof(float));
            std::fill(in->data + n, in->data + hop, 0.0f);
            aubio_onset_do(onset, in, out);
            if (out->data[0] != 0) {
                const float at = aubio_onset_get_last_s(onset);
                const float strength = aubio_onset_get_descriptor(onset);
                // An onset counts where its attack sounds (from just before it to 50 ms after).
                if (std::isfinite(at) && at >= 0 && at <= length &&
                    Audible(mono, frequency, at - 0.02, at + 0.05))
                    onsets.push_back({at, 0.0f, std::isfinite(strength) ? strength : 0.0f});
            }
            control.framesDone.fetch_add(static_cast<int64_t>(n), std::memory_order_relaxed);
        }
    }
    {
        std::lock_guard lock(AubioSetupMutex());
        if (onset) del_aubio_onset(onset);
        del_fvec(in);
        del_fvec(out);
    }
    for (Onset& o : onsets) o.length = AttackLength(mono, frequency, o.timestamp);
    return onsets;
}

}  // namespace engine::detail
