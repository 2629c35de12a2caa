// StreamBuilder.h - collects the settings of streams and opens them on the current device.
#pragma once
#include <memory>
#include <mutex>

#include "CallbackBackend.h"
#include "HandleTable.h"
#include "Stream.h"
#include "StreamSettings.h"

namespace oboevale {

class StreamBuilder : public Handled {
  public:
    // Changes the settings under the builder's lock.
    template <class F>
    void Edit(F&& change) {
        std::lock_guard<std::mutex> lock(m_mutex);
        change(m_settings);
    }
    StreamSettings Settings() const;

    void SetCallback(std::shared_ptr<CallbackBackend> backend);
    std::shared_ptr<CallbackBackend> CallbackBackendOf() const;

    // Opens a stream (state Open) with the settings and callback as they are now.
    Result OpenStream(std::shared_ptr<Stream>* stream) const;

  private:
    mutable std::mutex m_mutex;
    StreamSettings m_settings;
    std::shared_ptr<CallbackBackend> m_callback;
};

// Opens a stream on a device of the current mode; the shared path of builders, sources and
// recorders. bufferSizeFrames as for ResolveSettings.
Result OpenDeviceStream(const StreamSettings& settings, int32_t bufferSizeFrames,
                        std::shared_ptr<IStreamCallback> callback, std::shared_ptr<Stream>* stream);

}  // namespace oboevale
