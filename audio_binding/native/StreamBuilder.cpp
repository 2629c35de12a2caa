// StreamBuilder.cpp - settings, callback and opening of streams.
#include "StreamBuilder.h"

#include <new>

#include "DeviceMode.h"
#include "ManualDevice.h"
#include "NullDevice.h"

namespace oboevale {

// Opens streams on the device that the current mode selects. OpenDeviceStream resolves the
// requested settings, makes the device and hands both to Stream::Open, turning exceptions into
// Result codes; *stream is cleared first, so a caller that gets an error finds null there.
// StreamBuilder::OpenStream copies its settings and callback under the lock and then takes this
// path without holding it.
Result OpenDeviceStream(const StreamSettings& settings, int32_t bufferSizeFrames,
                        std::shared_ptr<IStreamCallback> callback,
                        std::shared_ptr<Stream>* stream) {
    *stream = nullptr;
    ResolvedSettings resolved;
    if (Result r = ResolveSettings(settings, bufferSizeFrames, &resolved); r != Result::OK)
        return r;
    DeviceMode mode = CurrentDeviceMode();
    if (mode == DeviceMode::Unavailable) return Result::ErrorUnavailable;
    try {
        std::unique_ptr<IDevice> device;
        if (mode == DeviceMode::Manual) {
            device = std::make_unique<ManualDevice>();
        } else {
            // Reached by each mode other than Unavailable and Manual.
            device = std::make_unique<NullDevice>();
        }
        *stream = Stream::Open(resolved, std::move(callback), std::move(device));
    } catch (const std::bad_alloc&) {
        return Result::ErrorNoMemory;
    } catch (...) {
        return Result::ErrorInternal;  // e.g. no thread could be started
    }
    return Result::OK;
}

StreamSettings StreamBuilder::Settings() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_settings;
}

void StreamBuilder::SetCallback(std::shared_ptr<CallbackBackend> backend) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callback = std::move(backend);
}

std::shared_ptr<CallbackBackend> StreamBuilder::CallbackBackendOf() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_callback;
}

Result StreamBuilder::OpenStream(std::shared_ptr<Stream>* stream) const {
    StreamSettings settings;
    std::shared_ptr<CallbackBackend> backend;
    {
        // Both are copied in one locked step, so a concurrent Edit or SetCallback cannot change
        // them halfway through opening.
        std::lock_guard<std::mutex> lock(m_mutex);
        settings = m_settings;
        backend = m_callback;
    }
    std::shared_ptr<IStreamCallback> callback;
    // Each stream gets its own dispatcher, while the backend stays shared with the builder.
    // Without a backend the callback stays null and the stream uses blocking Write and Read.
    if (backend) callback = std::make_shared<ReverseDispatcher>(std::move(backend));
    return OpenDeviceStream(settings, 0, std::move(callback), stream);
}

}  // namespace oboevale
