// Clip.h - a native clip: frames x channels interleaved 32-bit float samples.
//
// Threads: Alloc, Free, Frames, Channels and Buffer run on the application's threads (the main
// thread) and are serialised by a mutex that no device thread ever takes. Device threads read
// the samples through a ClipReading, without a lock and without touching the block's
// ownership: the block in use is published through an atomic pointer, and a block that Alloc
// or Free replaces is freed on the application's side, at once when no device thread is
// reading the clip, else on a later call of the clip (or when the clip is destroyed). So a
// renderer that is mixing keeps the old block until its burst ends, and sees the new one (or
// none) next, and no burst ever frees memory.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "HandleTable.h"

namespace oboevale {

struct ClipSamples {
    int32_t frames = 0;
    int32_t channels = 0;
    std::vector<float> samples;  // frames * channels, interleaved
};

class Clip : public Handled {
  public:
    // The most floats one clip holds (1 GiB of samples).
    static constexpr int64_t kMaxFloats = int64_t{1} << 28;

    Clip() = default;
    ~Clip() override;
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    void Release() override { Free(); }

    // Replaces the samples with frames x channels zeros; frees them when either is not
    // positive or the size is beyond kMaxFloats.
    void Alloc(int32_t frames, int32_t channels);
    void Free();
    int32_t Frames() const;
    int32_t Channels() const;
    // Room for the samples; valid until the next Alloc or Free.
    float* Buffer() const;

  private:
    friend class ClipReading;

    // Publishes fresh (owned, may be null) and frees or retires the block it replaces.
    void Replace(ClipSamples* fresh);
    // Frees retired blocks once no device thread reads the clip. Under m_mutex.
    void CollectLocked() const;

    mutable std::mutex m_mutex;  // application side only
    // The block in use, owned by the clip; written under m_mutex, read by device threads.
    std::atomic<ClipSamples*> m_samples{nullptr};
    // Device threads reading the clip right now.
    mutable std::atomic<int32_t> m_readers{0};
    // Replaced blocks that a device thread may still read; under m_mutex.
    mutable std::vector<std::unique_ptr<ClipSamples>> m_retired;
};

// A device thread's read of a clip for one burst: the block in use when it began (null when
// the clip holds none) stays valid until the reading ends. Takes no lock and allocates nothing.
class ClipReading {
  public:
    explicit ClipReading(const Clip& clip) : m_clip(clip) {
        m_clip.m_readers.fetch_add(1);
        m_samples = m_clip.m_samples.load();
    }
    ~ClipReading() { m_clip.m_readers.fetch_sub(1); }
    ClipReading(const ClipReading&) = delete;
    ClipReading& operator=(const ClipReading&) = delete;

    const ClipSamples* Samples() const { return m_samples; }

  private:
    const Clip& m_clip;
    const ClipSamples* m_samples = nullptr;
};

}  // namespace oboevale
