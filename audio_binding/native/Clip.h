// Clip.h - a native clip: frames x channels interleaved 32-bit float samples.
//
// The samples live in a block that renderers share while they mix, so freeing or
// re-allocating a clip never pulls memory from under the device thread: a renderer that is
// mixing keeps the old block until its burst ends, and sees the new one (or none) next.
#pragma once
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

    void Release() override { Free(); }

    // Replaces the samples with frames x channels zeros; frees them when either is not
    // positive or the size is beyond kMaxFloats.
    void Alloc(int32_t frames, int32_t channels);
    void Free();
    int32_t Frames() const;
    int32_t Channels() const;
    float* Buffer() const;
    std::shared_ptr<const ClipSamples> Samples() const;

  private:
    mutable std::mutex m_mutex;
    std::shared_ptr<ClipSamples> m_samples;
};

}  // namespace oboevale
