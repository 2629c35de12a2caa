// Stream.h - one open audio stream of the software device: the state machine, the buffer
// between the application and the device, blocking write and read, the counters, latency and
// time stamps, and the data callback that the device thread runs.
//
// Threads: every public call may come from any thread. The device side (ProcessBurst, called
// by the device thread or by a test pump) runs the data callback without holding the
// stream's lock, so a callback may call back into its own stream; only Close (and the
// release of the handle) waits for the device thread, and not when called on it. After the
// callback, the device side takes m_mutex for a few counter updates; no side holds it across
// a wait (blocking calls wait on the condition variables, which release it) or a callback.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

#include "Constants.h"
#include "FrameFifo.h"
#include "HandleTable.h"
#include "IDevice.h"
#include "StreamSettings.h"

namespace oboevale {

class Stream;

// The producer (output) or consumer (input) of a callback stream.
class IStreamCallback {
  public:
    virtual ~IStreamCallback() = default;
    // Fills (output) or reads (input) frames frames at data, on the device thread. Sets
    // *handled to false when nobody was there to do it (the burst is then silence).
    virtual DataCallbackResult OnData(Stream& stream, void* data, int32_t frames,
                                      bool* handled) = 0;
    virtual void OnErrorBeforeClose(Stream&, Result) {}
    virtual void OnErrorAfterClose(Stream&, Result) {}
    // The callback handle value reported for the stream; null when none.
    virtual void* ManagedCallbackHandle() const { return nullptr; }
};

template <class T>
struct ResultWith {
    Result result = Result::OK;
    T value{};
};

struct FrameTimestamp {
    int64_t position = 0;
    int64_t timestamp = 0;
};

class Stream : public Handled, public std::enable_shared_from_this<Stream> {
  public:
    // Opens a stream on a device of the given mode; the stream is in state Open.
    static std::shared_ptr<Stream> Open(const ResolvedSettings& config,
                                        std::shared_ptr<IStreamCallback> callback,
                                        std::unique_ptr<IDevice> device);

    Stream(const ResolvedSettings& config, std::shared_ptr<IStreamCallback> callback,
           std::unique_ptr<IDevice> device);
    ~Stream() override;
    void Release() override;

    const ResolvedSettings& Config() const { return m_config; }
    bool IsOutput() const { return m_config.IsOutput(); }
    bool HasCallback() const { return m_callback != nullptr; }
    const std::shared_ptr<IStreamCallback>& Callback() const { return m_callback; }

    // State machine. Transitions of the software device are immediate; time-outs only bound
    // the wait that a real device would need.
    Result Start();
    Result Pause();
    Result Flush();
    Result Stop();
    Result Close();
    StreamState State() const;

    ResultWith<int32_t> SetBufferSizeInFrames(int32_t requestedFrames);
    int32_t BufferSizeInFrames() const;
    ResultWith<int32_t> XRunCount() const;
    int64_t FramesWritten() const;
    int64_t FramesRead() const;
    ResultWith<double> LatencyMillis() const;
    ResultWith<FrameTimestamp> Timestamp(int32_t clockId) const;
    ResultWith<int32_t> AvailableFrames() const;
    ResultWith<int32_t> WaitForAvailableFrames(int32_t frames, int64_t timeoutNanos) const;

    // Blocking I/O of streams without callback; waits while the stream is started.
    ResultWith<int32_t> Write(const void* data, int32_t frames, int64_t timeoutNanos);
    ResultWith<int32_t> Read(void* data, int32_t frames, int64_t timeoutNanos);

    void SetManagedHandle(void* value) { m_managedHandle.store(value); }
    void* ManagedHandle() const { return m_managedHandle.load(); }

    // Latency tuner: engaged, the buffer drops to one burst and grows a burst per underrun;
    // disengaged, it returns to its size before.
    bool EngageLatencyTuner();
    void DisengageLatencyTuner();

    // ---- device side ----
    // Blocks until the stream is started (true) or closed (false).
    bool WaitUntilRunning();
    // Sleeps until the deadline while the stream stays started; false once it is not.
    bool SleepWhileRunning(std::chrono::steady_clock::time_point deadline);
    // Runs one burst: output fills buffer, input takes it. Answers the frames that the
    // application side produced or took.
    int32_t ProcessBurst(void* buffer, int32_t frames);
    void ReportXRun();

    // ---- test hooks ----
    ResultWith<int32_t> PumpOutput(void* output, int32_t frames);
    ResultWith<int32_t> PushInput(const void* input, int32_t frames);
    Result Disconnect();

  private:
    Result BlockedResult() const;  // ErrorClosed / ErrorDisconnected / OK, under m_mutex
    void NotifyAll();
    void CountXRunLocked();
    ResultWith<int32_t> RunManual(void* buffer, int32_t frames, bool output);

    const ResolvedSettings m_config;
    const std::shared_ptr<IStreamCallback> m_callback;
    std::unique_ptr<IDevice> m_device;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_stateCv;  // the device thread waits here
    mutable std::condition_variable m_dataCv;   // writers, readers and waiters wait here
    StreamState m_state = StreamState::Open;
    FrameFifo m_fifo;
    int32_t m_bufferSize = 0;
    int64_t m_framesWritten = 0;
    int64_t m_framesRead = 0;
    int32_t m_xruns = 0;
    bool m_hasTimestamp = false;
    int64_t m_timestampPosition = 0;
    DeviceTime m_timestampTime;
    bool m_tunerEngaged = false;
    int32_t m_sizeBeforeTuner = 0;

    std::atomic<void*> m_managedHandle{nullptr};
    std::atomic<bool> m_pumping{false};
};

// A deadline that a time-out in nanoseconds gives, safe against overflow.
std::chrono::steady_clock::time_point DeadlineAfter(int64_t timeoutNanos);

}  // namespace oboevale
