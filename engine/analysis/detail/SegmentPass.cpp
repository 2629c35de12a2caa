#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/analysis/detail/AnalysisPasses.h"

namespace engine::detail {

namespace {
constexpr int kFilters = 40;
constexpr int kCoefficients = 13;
// Half the width of the novelty's comparison: the timbre of the kContextSeconds before a frame
// is compared with that of the kContextSeconds after it. Boundaries closer together than this
// are one boundary; none is found within this of either end.
constexpr double kContextSeconds = 2.0;
// A boundary's novelty must stand this many standard deviations above the curve's mean.
constexpr double kPeakDeviations = 1.0;

// MFCC frames of the whole mix, kCoefficients a frame, each coefficient scaled to unit variance
// over the piece (so that loudness, coefficient 0, weighs no more than the others).
std::vector<float> MfccFrames(const std::vector<float>& mono, int frequency,
                              const AnalysisSettings& settings, PassControl control, int& hop) {
    hop = ScaledSize(settings.mfccHop, frequency);
    const int window = std::max(hop, ScaledSize(settings.mfccWindow, frequency));
    aubio_pvoc_t* pvoc = nullptr;
    aubio_mfcc_t* mfcc = nullptr;
    fvec_t* in = nullptr;
    cvec_t* grain = nullptr;
    fvec_t* out = nullptr;
    {
        std::lock_guard lock(AubioSetupMutex());
        pvoc = new_aubio_pvoc(static_cast<uint_t>(window), static_cast<uint_t>(hop));
        mfcc = new_aubio_mfcc(static_cast<uint_t>(window), kFilters, kCoefficients,
                              static_cast<uint_t>(frequency));
        in = new_fvec(static_cast<uint_t>(hop));
        grain = new_cvec(static_cast<uint_t>(window));
        out = new_fvec(kCoefficients);
        // The default mel bands reach about 6.9 kHz: below 16 kHz of sample rate they are
        // spread up to the Nyquist rate instead.
        if (mfcc && frequency < 16000)
            aubio_mfcc_set_mel_coeffs(mfcc, 0, static_cast<smpl_t>(frequency) / 2 - 1);
    }
    std::vector<float> frames;
    if (pvoc && mfcc) {
        frames.reserve((mono.size() / static_cast<size_t>(hop) + 1) * kCoefficients);
        for (size_t pos = 0; pos < mono.size(); pos += static_cast<size_t>(hop)) {
            if (control.stop.load(std::memory_order_relaxed)) break;
            const size_t n = std::min(static_cast<size_t>(hop), mono.size() - pos);
            std::memcpy(in->data, mono.data() + pos, n * sizeof(float));
            std::fill(in->data + n, in->data + hop, 0.0f);
            aubio_pvoc_do(pvoc, in, grain);
            aubio_mfcc_do(mfcc, grain, out);
            for (int c = 0; c < kCoefficients; ++c)
                frames.push_back(std::isfinite(out->data[c]) ? out->data[c] : 0.0f);
            control.framesDone.fetch_add(static_cast<int64_t>(n), std::memory_order_relaxed);
        }
    }
    {
        std::lock_guard lock(AubioSetupMutex());
        if (pvoc) del_aubio_pvoc(pvoc);
        if (mfcc) del_aubio_mfcc(mfcc);
        del_fvec(in);
        del_cvec(grain);
        del_fvec(out);
    }
    const size_t count = frames.size() / kCoefficients;
    if (count == 0) return frames;
    for (int c = 0; c < kCoefficients; ++c) {
        double sum = 0, squares = 0;
        for (size_t f = 0; f < count; ++f) sum += frames[f * kCoefficients + c];
        const double mean = sum / static_cast<double>(count);
        for (size_t f = 0; f < count; ++f) {
            const double d = frames[f * kCoefficients + c] - mean;
            squares += d * d;
        }
        const double deviation = std::sqrt(squares / static_cast<double>(count));
        const double scale = deviation > 1e-6 ? 1.0 / deviation : 0.0;
        for (size_t f = 0; f < count; ++f) {
            float& v = frames[f * kCoefficients + c];
            v = static_cast<float>((v - mean) * scale);
        }
    }
    return frames;
}
}  // namespace

std::vector<TrackValue> FindSegments(const std::vector<float>& mono, int frequency,
                                     const AnalysisSettings& settings, PassControl control) {
    int hop = 0;
    const std::vector<float> frames = MfccFrames(mono, frequency, settings, control, hop);
    std::vector<TrackValue> segments;
    if (control.stop.load(std::memory_order_relaxed)) return segments;
    const auto count = static_cast<long>(frames.size() / kCoefficients);
    const long context = std::max(1L, std::lround(kContextSeconds * frequency / hop));
    if (count < 2 * context + 1) return segments;
    // Running sums of each coefficient (prefix[f] sums frames 0 .. f-1), in double so that the
    // means of long pieces stay exact enough.
    std::vector<double> prefix(static_cast<size_t>(count + 1) * kCoefficients, 0.0);
    for (long f = 0; f < count; ++f) {
        for (int c = 0; c < kCoefficients; ++c)
            prefix[static_cast<size_t>(f + 1) * kCoefficients + c] =
                prefix[static_cast<size_t>(f) * kCoefficients + c] +
                frames[static_cast<size_t>(f) * kCoefficients + c];
    }
    auto sumOf = [&](long from, long to, int c) {
        return prefix[static_cast<size_t>(to) * kCoefficients + c] -
               prefix[static_cast<size_t>(from) * kCoefficients + c];
    };
    // novelty[f]: the distance between the mean timbre before frame f and after it.
    std::vector<double> novelty(static_cast<size_t>(count), 0.0);
    double total = 0, squares = 0;
    long valid = 0;
    for (long f = context; f + context <= count; ++f) {
        double distance = 0;
        for (int c = 0; c < kCoefficients; ++c) {
            const double d = (sumOf(f, f + context, c) - sumOf(f - context, f, c)) /
                             static_cast<double>(context);
            distance += d * d;
        }
        novelty[static_cast<size_t>(f)] = std::sqrt(distance);
        total += novelty[static_cast<size_t>(f)];
        squares += novelty[static_cast<size_t>(f)] * novelty[static_cast<size_t>(f)];
        ++valid;
    }
    const double mean = total / static_cast<double>(valid);
    const double deviation =
        std::sqrt(std::max(0.0, squares / static_cast<double>(valid) - mean * mean));
    const double threshold = mean + kPeakDeviations * deviation;
    // A boundary is the largest novelty within `context` frames either side (the earlier frame
    // wins a tie) and stands above the threshold.
    for (long f = context; f + context <= count; ++f) {
        const double v = novelty[static_cast<size_t>(f)];
        if (v <= threshold || v <= 1e-9) continue;
        bool peak = true;
        for (long g = std::max(context, f - context); g <= std::min(count - context, f + context);
             ++g) {
            const double w = novelty[static_cast<size_t>(g)];
            if (w > v || (w == v && g < f)) {
                peak = false;
                break;
            }
        }
        if (peak) {
            segments.push_back({static_cast<float>(static_cast<double>(f) * hop / frequency),
                                static_cast<float>(v)});
        }
    }
    return segments;
}

}  // namespace engine::detail
