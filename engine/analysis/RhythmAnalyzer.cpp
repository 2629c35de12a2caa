/*
 * Turns each request into a running MusicAnalysis: seconds become a frame range within the clip,
 * while decoded samples go in whole, and Start is called before the caller gets the pointer.
 */
#include "engine/analysis/RhythmAnalyzer.h"

#include <cmath>

#include "engine/AudioClip.h"
#include "engine/AudioDecoder.h"

namespace engine {

std::shared_ptr<MusicAnalysis> RhythmAnalyzer::Analyze(std::shared_ptr<const AudioClip> clip,
                                                       float start, float length) const {
    const int frequency = clip ? clip->frequency() : 0;
    const int64_t total = clip ? clip->samples() : 0;
    int64_t first = 0;
    // A start that is negative or not finite means the beginning; one past the end is capped at
    // the total, which leaves no frames. At 44100 Hz, 1.5 seconds is frame 66150.
    if (frequency > 0 && std::isfinite(start) && start > 0)
        first = std::min<int64_t>(total, std::llround(static_cast<double>(start) * frequency));
    int64_t frames = total - first;
    if (frequency > 0 && std::isfinite(length) && length >= 0)
        frames = std::min<int64_t>(frames, std::llround(static_cast<double>(length) * frequency));
    const float seconds = frequency > 0 ? static_cast<float>(frames) / frequency : 0.0f;
    // The constructor is private and open to this class as a friend, so make_shared could not call
    // it.
    std::shared_ptr<MusicAnalysis> analysis(
        new MusicAnalysis(clip ? clip->GetName() : std::string(), frequency, seconds, m_settings));
    analysis->Start(std::move(clip), first, frames);
    return analysis;
}

std::shared_ptr<MusicAnalysis> RhythmAnalyzer::Analyze(DecodedAudio audio, std::string name) const {
    const int frames = audio.frames();
    const float seconds = audio.frequency > 0 ? static_cast<float>(frames) / audio.frequency : 0.0f;
    std::shared_ptr<MusicAnalysis> analysis(
        new MusicAnalysis(std::move(name), audio.frequency, seconds, m_settings));
    // Without a usable rate, emptying the samples makes Start finish at once with no results.
    if (audio.frequency <= 0) audio.samples.clear();
    analysis->Start(std::move(audio.samples), audio.channels);
    return analysis;
}

}  // namespace engine
