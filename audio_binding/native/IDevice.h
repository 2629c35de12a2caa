// IDevice.h - what drives a stream: the software device that consumes (output) or produces
// (input) its bursts, and the device time stamps that come with them.
#pragma once
#include <cstdint>
#include <memory>

namespace oboevale {

class Stream;

// Nanoseconds on the two clocks a stream can report time stamps on.
struct DeviceTime {
    int64_t monotonicNanos = 0;
    int64_t realtimeNanos = 0;
};

class IDevice {
  public:
    virtual ~IDevice() = default;
    // True for a device that runs only when a test pumps it.
    virtual bool IsManual() const = 0;
    // Begins serving the stream; called once, right after the stream is made.
    virtual void Attach(const std::shared_ptr<Stream>& stream) = 0;
    // Ends serving the stream (the stream is closed). Waits for the device thread to end,
    // except when called on that thread, which then ends by itself after its current burst.
    virtual void Detach() = 0;
    // Time stamp of the end of a burst of frames that has just been processed.
    virtual DeviceTime AfterBurst(int32_t frames, int32_t sampleRate) = 0;
};

}  // namespace oboevale
