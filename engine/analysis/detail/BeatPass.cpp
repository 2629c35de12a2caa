#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/analysis/detail/AnalysisPasses.h"

namespace engine::detail {

std::vector<Beat> FindBeats(const std::vector<float>& mono, int frequency,
                            const AnalysisSettings& settings, PassControl control) {
    std::vector<Beat> beats;
    const int hop = ScaledSize(settings.tempoHop, frequency);
    const int window = std::max(hop, ScaledSize(settings.tempoWindow, frequency));
    aubio_tempo_t* tempo = nullptr;
    fvec_t* in = nullptr;
    fvec_t* out = nullptr;
    {
        std::lock_guard lock(AubioSetupMutex());
        tempo = new_aubio_tempo("default", static_cast<uint_t>(window), static_cast<uint_t>(hop),
                                static_cast<uint_t>(frequency));
        in = new_fvec(static_cast<uint_t>(hop));
        out = new_fvec(2);
        if (tempo) aubio_tempo_set_silence(tempo, kNoSilenceGate);
    }
    const float length = static_cast<float>(mono.size()) / static_cast<float>(frequency);
    if (tempo) {
        uint_t lastBeat = aubio_tempo_get_last(tempo);
        for (size_t pos = 0; pos < mono.size(); pos += static_cast<size_t>(hop)) {
            if (control.stop.load(std::memory_order_relaxed)) break;
            const size_t n = std::min(static_cast<size_t>(hop), mono.size() - pos);
            std::memcpy(in->data, mono.data() + pos, n * sizeof(float));
            std::fill(in->data + n, in->data + hop, 0.0f);
            aubio_tempo_do(tempo, in, out);
            // The tracker's output holds the beat's fraction of a hop, which is 0 for a beat
            // that falls on the hop itself: a new last beat is the sure sign of a beat.
            const uint_t last = aubio_tempo_get_last(tempo);
            if (out->data[0] != 0 || last != lastBeat) {
                lastBeat = last;
                const float at = aubio_tempo_get_last_s(tempo);
                float bpm = aubio_tempo_get_bpm(tempo);
                // A tracker without an estimate yet (or a broken one) gives no tempo.
                if (!std::isfinite(bpm) || bpm < 0) bpm = 0;
                // A beat counts where something sounds within half a second of it.
                if (std::isfinite(at) && at >= 0 && at <= length &&
                    Audible(mono, frequency, at - 0.5, at + 0.5))
                    beats.push_back({at, bpm});
            }
            control.framesDone.fetch_add(static_cast<int64_t>(n), std::memory_order_relaxed);
        }
    }
    {
        std::lock_guard lock(AubioSetupMutex());
        if (tempo) del_aubio_tempo(tempo);
        del_fvec(in);
        del_fvec(out);
    }
    RefineTempo(beats);
    return beats;
}

void RefineTempo(std::vector<Beat>& beats) {
    std::vector<float> refined(beats.size(), 0.0f);
    const auto count = static_cast<long>(beats.size());
    for (long i = 0; i < count; ++i) {
        const float tracker = beats[static_cast<size_t>(i)].bpm;
        if (tracker <= 0) continue;
        const long first = std::max(0L, i - kTempoSpan);
        const long last = std::min(count - 1, i + kTempoSpan);
        const double period = 60.0 / tracker;
        const double origin = beats[static_cast<size_t>(first)].timestamp;
        // Least squares of time over beat number: the slope is the beat period.
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (long j = first; j <= last; ++j) {
            const double y = beats[static_cast<size_t>(j)].timestamp - origin;
            const double x = std::round(y / period);
            n += 1;
            sx += x;
            sy += y;
            sxx += x * x;
            sxy += x * y;
        }
        const double spread = n * sxx - sx * sx;
        const double slope = spread > 0 ? (n * sxy - sx * sy) / spread : 0.0;
        refined[static_cast<size_t>(i)] = slope > 0 ? static_cast<float>(60.0 / slope) : tracker;
    }
    for (size_t i = 0; i < beats.size(); ++i) beats[i].bpm = refined[i];
}

}  // namespace engine::detail
