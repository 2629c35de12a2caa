// FrameFifo.cpp - ring arithmetic in frames; copies in at most two pieces.
#include "FrameFifo.h"

#include <algorithm>
#include <cstring>

namespace oboevale {

// Keeps whole frames in a byte ring described by the oldest frame's index and a count, so full and
// empty differ by the count alone. Push writes behind the newest frame and Pop reads from the
// oldest; both clamp the request and split the copy where the ring ends.
FrameFifo::FrameFifo(int32_t capacityFrames, int32_t bytesPerFrame)
    : m_bytes(static_cast<size_t>(capacityFrames) * static_cast<size_t>(bytesPerFrame)),
      m_capacity(capacityFrames),
      m_bytesPerFrame(bytesPerFrame) {}

int32_t FrameFifo::Push(const void* data, int32_t frames) {
    int32_t count = std::clamp(frames, 0, m_capacity - m_size);
    const auto* src = static_cast<const uint8_t*>(data);
    // The max avoids a division by zero in a default-constructed ring. With capacity 8, head 6 and
    // size 1 the tail is 7, so pushing 3 frames copies one to index 7 and two to index 0.
    int32_t tail = (m_head + m_size) % std::max(m_capacity, 1);
    int32_t done = 0;
    while (done < count) {
        int32_t piece = std::min(count - done, m_capacity - tail);
        std::memcpy(&m_bytes[static_cast<size_t>(tail) * m_bytesPerFrame],
                    src + static_cast<size_t>(done) * m_bytesPerFrame,
                    static_cast<size_t>(piece) * m_bytesPerFrame);
        done += piece;
        tail = (tail + piece) % m_capacity;
    }
    m_size += count;
    return count;
}

int32_t FrameFifo::Pop(void* data, int32_t frames) {
    int32_t count = std::clamp(frames, 0, m_size);
    auto* dst = static_cast<uint8_t*>(data);
    int32_t done = 0;
    while (done < count) {
        int32_t piece = std::min(count - done, m_capacity - m_head);
        if (dst) {
            std::memcpy(dst + static_cast<size_t>(done) * m_bytesPerFrame,
                        &m_bytes[static_cast<size_t>(m_head) * m_bytesPerFrame],
                        static_cast<size_t>(piece) * m_bytesPerFrame);
        }
        done += piece;
        m_head = (m_head + piece) % m_capacity;
    }
    m_size -= count;
    // An empty ring restarts at 0, so the next push goes in as one piece.
    if (m_size == 0) m_head = 0;
    return count;
}

void FrameFifo::Clear() {
    m_head = 0;
    m_size = 0;
}

}  // namespace oboevale
