// FrameFifo.h - a fixed-capacity ring of whole audio frames (raw bytes in the stream's
// format). Not synchronised: the owning stream guards it with its mutex.
#pragma once
#include <cstdint>
#include <vector>

namespace oboevale {

class FrameFifo {
  public:
    FrameFifo() = default;
    FrameFifo(int32_t capacityFrames, int32_t bytesPerFrame);

    int32_t CapacityFrames() const { return m_capacity; }
    int32_t SizeFrames() const { return m_size; }
    int32_t BytesPerFrame() const { return m_bytesPerFrame; }

    // Appends up to frames frames; answers how many fitted.
    int32_t Push(const void* data, int32_t frames);
    // Removes up to frames frames into data (may be null to drop them); answers how many.
    int32_t Pop(void* data, int32_t frames);
    void Clear();

  private:
    std::vector<uint8_t> m_bytes;
    int32_t m_capacity = 0;
    int32_t m_bytesPerFrame = 0;
    int32_t m_head = 0;  // frame index of the oldest frame
    int32_t m_size = 0;
};

}  // namespace oboevale
