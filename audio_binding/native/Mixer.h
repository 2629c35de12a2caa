// Mixer.h - the mix of a source: the renderers it holds (at most its renderer limit) summed
// into the stereo float output on the device thread. One-shot renderers that finish leave it
// there and then. The list is guarded by a mutex that the device thread holds for one burst.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "ClipRenderer.h"
#include "Stream.h"

namespace oboevale {

class Mixer : public IStreamCallback {
  public:
    Mixer(uint64_t sourceHandle, int32_t rendererLimit)
        : m_source(sourceHandle), m_limit(rendererLimit) {}

    // Adds a renderer that is in no mix; false (nothing changes) when it is in a mix already
    // or the mix is full.
    bool Add(const std::shared_ptr<ClipRenderer>& renderer);
    void Remove(const ClipRenderer& renderer);
    int32_t Count() const;
    // Empties the mix; the renderers are then in no mix.
    void Clear();

    DataCallbackResult OnData(Stream& stream, void* data, int32_t frames, bool* handled) override;

  private:
    const uint64_t m_source;
    const int32_t m_limit;
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<ClipRenderer>> m_renderers;
};

}  // namespace oboevale
