#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>

#include "engine/analysis/detail/AnalysisPasses.h"

namespace engine::detail {

int ScaledSize(int framesAt44k, int frequency) {
    const double ideal = static_cast<double>(framesAt44k) * frequency / 44100.0;
    const int power = static_cast<int>(std::lround(std::log2(std::max(ideal, 16.0))));
    return 1 << std::min(power, 20);
}

std::vector<float> MixToMono(const float* interleaved, size_t frames, int channels) {
    std::vector<float> mono(frames, 0.0f);
    if (channels < 1) return mono;
    const float scale = 1.0f / static_cast<float>(channels);
    for (size_t f = 0; f < frames; ++f) {
        const float* frame = interleaved + f * static_cast<size_t>(channels);
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
            if (std::isfinite(frame[c])) sum += frame[c];
        }
        mono[f] = sum * scale;
    }
    return mono;
}

bool Audible(const std::vector<float>& mono, int frequency, double from, double to) {
    const auto size = static_cast<double>(mono.size());
    const auto first = static_cast<size_t>(std::clamp(std::floor(from * frequency), 0.0, size));
    const auto last = static_cast<size_t>(std::clamp(std::ceil(to * frequency), 0.0, size));
    for (size_t i = first; i < last; ++i) {
        if (std::abs(mono[i]) >= kSilenceLevel) return true;
    }
    return false;
}

namespace {
// aubio prints its warnings (a mel band past the Nyquist rate of a low sample rate, and the
// like) to the standard error; the analysis has its own fallbacks for those cases.
void IgnoreAubioWarning(int, const char*, void*) {}
}  // namespace

std::mutex& AubioSetupMutex() {
    static std::mutex mutex;
    static const bool quiet = [] {
        aubio_log_set_level_function(AUBIO_LOG_WRN, IgnoreAubioWarning, nullptr);
        return true;
    }();
    (void)quiet;
    return mutex;
}

}  // namespace engine::detail
