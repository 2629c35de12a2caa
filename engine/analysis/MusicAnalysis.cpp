/*
 * Runs an analysis on a worker thread and publishes its results through a Shared block that the
 * worker and the owner both hold. Start mixes the audio to mono, Run spreads the three passes over
 * threads and takes the median tempo, and Finish raises `done`, which every result getter checks
 * before it touches the lists. Stop only sets a flag: the worker still goes through Finish, so
 * pollers and waiters see an end on each path. Start is called once, before the analysis is handed
 * out.
 */
#include "engine/analysis/MusicAnalysis.h"

#include <algorithm>
#include <condition_variable>
#include <functional>

#include "engine/AudioClip.h"
#include "engine/analysis/detail/AnalysisPasses.h"

namespace engine {

namespace {
// Frames of the clip read at a time while mixing.
constexpr int kMixBlockFrames = 4096;
// The work is counted in frames: the mix reads every frame once, and each of the three passes
// walks every frame once.
constexpr int kWorkUnits = 4;

template <class T>
std::vector<T> InRange(const std::vector<T>& values, float start, float end) {
    std::vector<T> kept;
    for (const T& v : values) {
        if (v.timestamp >= start && v.timestamp <= end) kept.push_back(v);
    }
    return kept;
}
}  // namespace

// What the worker writes and the poller reads. The lists are written only by the worker and
// read only after `done` is seen true (release/acquire), so they need no lock.
struct MusicAnalysis::Shared {
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    // Set before `done`, so a reader that has seen `done` also sees whether the run was cut short.
    std::atomic<bool> stopped{false};
    std::atomic<int64_t> framesDone{0};
    int64_t framesTotal = 0;
    std::vector<Beat> beats;
    std::vector<Onset> onsets;
    std::vector<TrackValue> segments;
    float bpm = 0;
    std::mutex mutex;
    std::condition_variable finished;

    void Run(std::vector<float> mono, int frequency, const AnalysisSettings& settings);
    void Finish();
};

void MusicAnalysis::Shared::Run(std::vector<float> mono, int frequency,
                                const AnalysisSettings& settings) {
    detail::PassControl control{stop, framesDone};
    // Each pass assigns a different member, so the threads need no lock between them.
    std::vector<std::function<void()>> passes = {
        [&] { beats = detail::FindBeats(mono, frequency, settings, control); },
        [&] { onsets = detail::FindOnsets(mono, frequency, settings, control); },
        [&] { segments = detail::FindSegments(mono, frequency, settings, control); },
    };
    // The count includes the calling thread: a setting of 3 starts two helpers, and 0 or less
    // still runs all passes here, one after another.
    const int threads = std::clamp(settings.threads, 1, static_cast<int>(passes.size()));
    std::atomic<size_t> next{0};
    auto work = [&] {
        // fetch_add hands each index to one thread only; a thread that finishes early takes the
        // next pass, and indexes past the end stop the loop.
        for (size_t i = next.fetch_add(1); i < passes.size(); i = next.fetch_add(1)) passes[i]();
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    // The joins must come before the lists are read below, and before the locals that the helpers
    // use by reference go away.
    for (std::thread& helper : helpers) helper.join();

    std::vector<float> tempos;
    for (const Beat& beat : beats) {
        if (beat.bpm > 0) tempos.push_back(beat.bpm);
    }
    if (!tempos.empty()) {
        std::sort(tempos.begin(), tempos.end());
        // With an even count this takes the upper middle value: 118, 120, 122, 124 gives index 2,
        // so 122.
        bpm = tempos[tempos.size() / 2];
    }
}

void MusicAnalysis::Shared::Finish() {
    // A stop that arrives after the last pass but before this test still discards everything, so
    // partial lists are never published as a full result.
    if (stop.load()) {
        stopped.store(true);
        beats.clear();
        onsets.clear();
        segments.clear();
        bpm = 0;
    }
    {
        // Storing under the mutex keeps Wait from missing the wake-up: without it, `done` could
        // turn true between Wait's test and its sleep, and the notification would be lost.
        std::lock_guard lock(mutex);
        done.store(true, std::memory_order_release);
    }
    finished.notify_all();
}

MusicAnalysis::MusicAnalysis(std::string name, int frequency, float length,
                             AnalysisSettings settings)
    : m_name(std::move(name)),
      m_frequency(frequency),
      m_length(length),
      m_settings(settings),
      m_shared(std::make_shared<Shared>()) {}

MusicAnalysis::~MusicAnalysis() {
    // Stop comes first so that the join waits only for the worker to notice the flag, not for the
    // whole analysis. There is no thread to join when Start had nothing to analyse.
    Stop();
    if (m_worker.joinable()) m_worker.join();
}

void MusicAnalysis::Start(std::shared_ptr<const AudioClip> clip, int64_t firstFrame,
                          int64_t frames) {
    // Written before the worker exists and not changed later, so it needs no atomic. For 1000
    // frames the total is 4000, and progress stands at 0.25 once the mix is done.
    m_shared->framesTotal = frames * kWorkUnits;
    if (!clip || frames <= 0) {
        m_shared->Finish();
        return;
    }
    // The lambda owns a share of the state and of the clip, so both outlive the caller's own
    // pointers.
    m_worker = std::thread([shared = m_shared, clip = std::move(clip), firstFrame, frames,
                            frequency = m_frequency, settings = m_settings] {
        const int channels = clip->channels();
        std::vector<float> mono;
        mono.reserve(static_cast<size_t>(frames));
        std::vector<float> block(static_cast<size_t>(kMixBlockFrames) *
                                 static_cast<size_t>(channels));
        for (int64_t at = 0; at < frames && !shared->stop.load(); at += kMixBlockFrames) {
            // The last block may be short: 10000 frames are read as 4096, 4096 and 1808.
            const int n = static_cast<int>(std::min<int64_t>(kMixBlockFrames, frames - at));
            clip->ReadFrames(firstFrame + at, n, block.data());
            const std::vector<float> part =
                detail::MixToMono(block.data(), static_cast<size_t>(n), channels);
            mono.insert(mono.end(), part.begin(), part.end());
            shared->framesDone.fetch_add(n, std::memory_order_relaxed);
        }
        // A stop during the mix leaves `mono` incomplete, so the passes are skipped; Finish still
        // has to run to release waiters.
        if (!shared->stop.load()) shared->Run(std::move(mono), frequency, settings);
        shared->Finish();
    });
}

void MusicAnalysis::Start(std::vector<float> interleaved, int channels) {
    // Integer division drops an incomplete last frame: 7 samples in 2 channels make 3 frames. Zero
    // or negative channels count as no audio.
    const int64_t frames =
        channels > 0 ? static_cast<int64_t>(interleaved.size() / static_cast<size_t>(channels)) : 0;
    m_shared->framesTotal = frames * kWorkUnits;
    if (frames <= 0) {
        m_shared->Finish();
        return;
    }
    // `mutable` lets the lambda release its own copy of the samples.
    m_worker = std::thread([shared = m_shared, samples = std::move(interleaved), channels, frames,
                            frequency = m_frequency, settings = m_settings]() mutable {
        std::vector<float> mono =
            detail::MixToMono(samples.data(), static_cast<size_t>(frames), channels);
        // The interleaved samples are no longer needed: free them before the passes run.
        std::vector<float>().swap(samples);
        shared->framesDone.fetch_add(frames, std::memory_order_relaxed);
        if (!shared->stop.load()) shared->Run(std::move(mono), frequency, settings);
        shared->Finish();
    });
}

float MusicAnalysis::progress() const {
    if (m_shared->done.load(std::memory_order_acquire)) return 1.0f;
    if (m_shared->framesTotal <= 0) return 0.0f;
    const double share = static_cast<double>(m_shared->framesDone.load()) /
                         static_cast<double>(m_shared->framesTotal);
    // Only isDone reads 1: the last frames of work still run after every frame is counted.
    return static_cast<float>(std::clamp(share, 0.0, 0.999));
}

bool MusicAnalysis::isDone() const {
    return m_shared->done.load(std::memory_order_acquire);
}

void MusicAnalysis::Stop() {
    m_shared->stop.store(true);
}

bool MusicAnalysis::stopped() const {
    return isDone() && m_shared->stopped.load();
}

void MusicAnalysis::Wait() {
    std::unique_lock lock(m_shared->mutex);
    m_shared->finished.wait(lock, [&] { return m_shared->done.load(); });
}

const std::vector<Beat>& MusicAnalysis::beats() const {
    // Gives early callers a reference that stays valid; the shared list can't be returned while
    // the worker may be writing it.
    static const std::vector<Beat> kNone;
    return isDone() ? m_shared->beats : kNone;
}

const std::vector<Onset>& MusicAnalysis::onsets() const {
    static const std::vector<Onset> kNone;
    return isDone() ? m_shared->onsets : kNone;
}

std::vector<Beat> MusicAnalysis::GetBeats(float start, float end) const {
    return InRange(beats(), start, end);
}

std::vector<Onset> MusicAnalysis::GetOnsets(float start, float end) const {
    return InRange(onsets(), start, end);
}

std::vector<TrackValue> MusicAnalysis::GetTrack(const std::string& trackName, float start,
                                                float end) const {
    // isDone is tested before `segments` is touched, as the worker may still be assigning it.
    if (trackName != kSegmentsTrack || !isDone()) return {};
    return InRange(m_shared->segments, start, end);
}

float MusicAnalysis::bpm() const {
    return isDone() ? m_shared->bpm : 0.0f;
}

}  // namespace engine
