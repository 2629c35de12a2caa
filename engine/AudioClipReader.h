#pragma once
#include <cstdint>

namespace engine {

// Where a streamed clip's samples come from: a decoder that reads frames from disk on demand
// instead of holding the whole clip in memory. Called on the thread that renders the device
// (the main thread for the virtual device).
class IAudioClipReader {
  public:
    virtual ~IAudioClipReader() = default;
    virtual int64_t frames() const = 0;
    virtual int channels() const = 0;
    virtual int frequency() const = 0;
    // Interleaved frames [frame, frame + count) into out (count × channels floats); frames
    // outside the clip or that fail to decode read as silence.
    virtual void Read(int64_t frame, int count, float* out) = 0;
};

}  // namespace engine
