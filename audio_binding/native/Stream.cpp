// Stream.cpp - state machine, buffer and device side of a software stream.
#include "Stream.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace oboevale {

// Turns a relative time-out into one fixed point on the steady clock, so a loop that wakes several
// times still honours the total wait. Negative values are raised to 0, which gives a deadline that
// has already arrived.
std::chrono::steady_clock::time_point DeadlineAfter(int64_t timeoutNanos) {
    // A day bounds every wait; longer time-outs would overflow the clock's arithmetic.
    constexpr int64_t kLongest = 86400 * kNanosPerSecond;
    return std::chrono::steady_clock::now() +
           std::chrono::nanoseconds(std::clamp<int64_t>(timeoutNanos, 0, kLongest));
}

std::shared_ptr<Stream> Stream::Open(const ResolvedSettings& config,
                                     std::shared_ptr<IStreamCallback> callback,
                                     std::unique_ptr<IDevice> device) {
    // The device is attached in a second step because it needs a shared_ptr to the stream, and
    // none exists while the constructor is still running.
    auto stream = std::make_shared<Stream>(config, std::move(callback), std::move(device));
    stream->m_device->Attach(stream);
    return stream;
}

// The FIFO gets no room when there is a callback, since ProcessBurst then hands the device's
// buffer straight to OnData. The test reads the member, as the parameter has been moved from by
// then, so m_callback must stay declared before m_fifo.
Stream::Stream(const ResolvedSettings& config, std::shared_ptr<IStreamCallback> callback,
               std::unique_ptr<IDevice> device)
    : m_config(config),
      m_callback(std::move(callback)),
      m_device(std::move(device)),
      m_fifo(m_callback ? 0 : config.settings.bufferCapacityInFrames, config.bytesPerFrame),
      m_bufferSize(config.bufferSizeInFrames) {}

Stream::~Stream() {
    Close();
}

void Stream::Release() {
    Close();
}

void Stream::NotifyAll() {
    m_stateCv.notify_all();
    m_dataCv.notify_all();
}

// Call with m_mutex held. Closed and Disconnected are final: Start, Pause, Flush and Stop all give
// up on a result other than OK, so neither state can be left for a running one.
Result Stream::BlockedResult() const {
    if (m_state == StreamState::Closed) return Result::ErrorClosed;
    if (m_state == StreamState::Disconnected) return Result::ErrorDisconnected;
    return Result::OK;
}

// Accepted from every state that is not blocked, including Started itself. The notification
// releases a device thread parked in WaitUntilRunning.
Result Stream::Start() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (Result r = BlockedResult(); r != Result::OK) return r;
    m_state = StreamState::Started;
    NotifyAll();
    return Result::OK;
}

Result Stream::Pause() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (Result r = BlockedResult(); r != Result::OK) return r;
    if (!IsOutput()) return Result::ErrorUnimplemented;
    // Pausing twice is fine, but a stream that is not running cannot become Paused. Queued frames
    // stay in the FIFO and play after the next Start.
    if (m_state != StreamState::Started && m_state != StreamState::Paused)
        return Result::ErrorInvalidState;
    m_state = StreamState::Paused;
    NotifyAll();
    return Result::OK;
}

Result Stream::Flush() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (Result r = BlockedResult(); r != Result::OK) return r;
    if (!IsOutput()) return Result::ErrorUnimplemented;
    if (m_state == StreamState::Started) return Result::ErrorInvalidState;
    // Flushed frames count as read: they will never be played.
    m_framesRead += m_fifo.Pop(nullptr, m_fifo.SizeFrames());
    m_state = StreamState::Flushed;
    NotifyAll();
    return Result::OK;
}

Result Stream::Stop() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (Result r = BlockedResult(); r != Result::OK) return r;
    // An output stream drops what was not played; an input stream keeps what it captured.
    if (IsOutput()) m_framesRead += m_fifo.Pop(nullptr, m_fifo.SizeFrames());
    m_state = StreamState::Stopped;
    // A Write or Read that is blocked wakes here, sees that the stream is no longer Started and
    // returns the frames it managed so far.
    NotifyAll();
    return Result::OK;
}

// Only the call that moves the state to Closed goes on to detach the device; later calls,
// including the destructor's, get ErrorClosed and touch nothing.
Result Stream::Close() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == StreamState::Closed) return Result::ErrorClosed;
        m_state = StreamState::Closed;
        NotifyAll();
    }
    // Detach runs after the lock is released, because a device thread finishing its burst needs
    // m_mutex; waiting for that thread with the lock held would deadlock. The state is already
    // Closed, so the thread's waits end.
    m_device->Detach();
    return Result::OK;
}

StreamState Stream::State() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

ResultWith<int32_t> Stream::SetBufferSizeInFrames(int32_t requestedFrames) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == StreamState::Closed) return {Result::ErrorClosed, 0};
    const int32_t burst = m_config.framesPerBurst;
    const int32_t capacity = m_config.settings.bufferCapacityInFrames;
    // Rounds up to whole bursts, treating zero and negative requests as one frame. With a burst of
    // 192, a request of 200 gives (200 + 191) / 192 = 2 bursts, so 384 frames. The 64-bit
    // arithmetic keeps a request near the int32 limit from overflowing before the clamp.
    int64_t bursts = (std::max<int64_t>(requestedFrames, 1) + burst - 1) / burst;
    m_bufferSize = static_cast<int32_t>(std::clamp<int64_t>(bursts * burst, burst, capacity));
    // A larger size gives a blocked Write more room, and a smaller one can lower the target in
    // WaitForAvailableFrames, so both have to look again.
    m_dataCv.notify_all();
    return {Result::OK, m_bufferSize};
}

int32_t Stream::BufferSizeInFrames() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bufferSize;
}

ResultWith<int32_t> Stream::XRunCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == StreamState::Closed) return {Result::ErrorClosed, 0};
    return {Result::OK, m_xruns};
}

int64_t Stream::FramesWritten() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_framesWritten;
}

int64_t Stream::FramesRead() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_framesRead;
}

ResultWith<double> Stream::LatencyMillis() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (Result r = BlockedResult(); r != Result::OK) return {r, 0.0};
    // This is the time a full buffer takes to play, not a measurement of what is queued: 384
    // frames at 48000 Hz give 8 ms.
    return {Result::OK, m_bufferSize * 1000.0 / m_config.settings.sampleRate};
}

ResultWith<FrameTimestamp> Stream::Timestamp(int32_t clockId) const {
    if (clockId != static_cast<int32_t>(ClockId::Realtime) &&
        clockId != static_cast<int32_t>(ClockId::Monotonic))
        return {Result::ErrorIllegalArgument, {}};
    std::lock_guard<std::mutex> lock(m_mutex);
    if (Result r = BlockedResult(); r != Result::OK) return {r, {}};
    if (m_state != StreamState::Started) return {Result::ErrorInvalidState, {}};
    // No position exists until ProcessBurst has completed a first burst, even though the stream is
    // already Started.
    if (!m_hasTimestamp) return {Result::ErrorUnavailable, {}};
    int64_t nanos = clockId == static_cast<int32_t>(ClockId::Realtime)
                        ? m_timestampTime.realtimeNanos
                        : m_timestampTime.monotonicNanos;
    return {Result::OK, FrameTimestamp{m_timestampPosition, nanos}};
}

ResultWith<int32_t> Stream::AvailableFrames() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == StreamState::Closed) return {Result::ErrorClosed, 0};
    return {Result::OK, m_fifo.SizeFrames()};
}

ResultWith<int32_t> Stream::WaitForAvailableFrames(int32_t frames, int64_t timeoutNanos) const {
    if (frames < 0) return {Result::ErrorOutOfRange, 0};
    if (timeoutNanos < 0) return {Result::ErrorIllegalArgument, 0};
    auto deadline = DeadlineAfter(timeoutNanos);
    std::unique_lock<std::mutex> lock(m_mutex);
    bool ready = m_dataCv.wait_until(lock, deadline, [&] {
        return BlockedResult() != Result::OK ||
               m_fifo.SizeFrames() >= std::min(frames, m_bufferSize);
    });
    if (Result r = BlockedResult(); r != Result::OK) return {r, 0};
    if (!ready) return {Result::ErrorTimeout, 0};
    return {Result::OK, m_fifo.SizeFrames()};
}

// Copies as much as fits, then sleeps until a burst makes room, and repeats until all frames are
// in, the deadline passes or the stream stops running. Reaching the deadline is not an error: the
// answer is OK with the count written, possibly 0.
ResultWith<int32_t> Stream::Write(const void* data, int32_t frames, int64_t timeoutNanos) {
    if (!IsOutput()) return {Result::ErrorUnimplemented, 0};
    if (m_callback) return {Result::ErrorInvalidState, 0};
    if (frames < 0 || timeoutNanos < 0) return {Result::ErrorIllegalArgument, 0};
    if (frames > 0 && !data) return {Result::ErrorNull, 0};
    const auto* bytes = static_cast<const uint8_t*>(data);
    auto deadline = DeadlineAfter(timeoutNanos);
    std::unique_lock<std::mutex> lock(m_mutex);
    int32_t done = 0;
    for (;;) {
        if (Result r = BlockedResult(); r != Result::OK) return {r, 0};
        // Room is measured against the adjustable buffer size, not the FIFO's capacity. It can be
        // negative after the size was reduced below what is queued, hence the test for room > 0.
        int32_t room = m_bufferSize - m_fifo.SizeFrames();
        if (room > 0 && done < frames) {
            int32_t n = m_fifo.Push(bytes + static_cast<size_t>(done) * m_config.bytesPerFrame,
                                    std::min(room, frames - done));
            done += n;
            m_framesWritten += n;
            m_dataCv.notify_all();
        }
        // The state is tested after the copy, so a stream that is not started still accepts frames
        // up to its buffer size and can be filled before Start. Waiting would be pointless then,
        // as no burst would drain it.
        if (done == frames || m_state != StreamState::Started || timeoutNanos == 0) break;
        if (m_dataCv.wait_until(lock, deadline) == std::cv_status::timeout &&
            std::chrono::steady_clock::now() >= deadline)
            timeoutNanos = 0;  // one last try, then return what was written
    }
    return {Result::OK, done};
}

// Mirror image of Write. Because frames are taken before the state is tested, whatever an input
// stream captured before Stop can still be read.
ResultWith<int32_t> Stream::Read(void* data, int32_t frames, int64_t timeoutNanos) {
    if (IsOutput()) return {Result::ErrorUnimplemented, 0};
    if (m_callback) return {Result::ErrorInvalidState, 0};
    if (frames < 0 || timeoutNanos < 0) return {Result::ErrorIllegalArgument, 0};
    if (frames > 0 && !data) return {Result::ErrorNull, 0};
    auto* bytes = static_cast<uint8_t*>(data);
    auto deadline = DeadlineAfter(timeoutNanos);
    std::unique_lock<std::mutex> lock(m_mutex);
    int32_t done = 0;
    for (;;) {
        if (Result r = BlockedResult(); r != Result::OK) return {r, 0};
        if (m_fifo.SizeFrames() > 0 && done < frames) {
            int32_t n = m_fifo.Pop(bytes + static_cast<size_t>(done) * m_config.bytesPerFrame,
                                   frames - done);
            done += n;
            m_framesRead += n;
            m_dataCv.notify_all();
        }
        if (done == frames || m_state != StreamState::Started || timeoutNanos == 0) break;
        if (m_dataCv.wait_until(lock, deadline) == std::cv_status::timeout &&
            std::chrono::steady_clock::now() >= deadline)
            timeoutNanos = 0;
    }
    return {Result::OK, done};
}

// Starts from the smallest buffer, one burst, and lets CountXRunLocked enlarge it as underruns
// show it is too small. Engaging again changes nothing, so the size saved for
// DisengageLatencyTuner is not overwritten by a tuned one.
bool Stream::EngageLatencyTuner() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (BlockedResult() != Result::OK) return false;
    if (!m_tunerEngaged) {
        m_tunerEngaged = true;
        m_sizeBeforeTuner = m_bufferSize;
        m_bufferSize = m_config.framesPerBurst;
    }
    return true;
}

void Stream::DisengageLatencyTuner() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_tunerEngaged) return;
    m_tunerEngaged = false;
    m_bufferSize = m_sizeBeforeTuner;
    m_dataCv.notify_all();
}

// Parks the device thread between runs. A Disconnected stream does not end the wait; only Start or
// Close does, and false means Closed.
bool Stream::WaitUntilRunning() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_stateCv.wait(
        lock, [this] { return m_state == StreamState::Started || m_state == StreamState::Closed; });
    return m_state == StreamState::Started;
}

// Sleeps until the next burst is due but wakes early on any state change. True means the deadline
// arrived with the stream still Started, so the burst should run.
bool Stream::SleepWhileRunning(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_stateCv.wait_until(lock, deadline, [this] { return m_state != StreamState::Started; });
    return m_state == StreamState::Started;
}

// Call with m_mutex held; ReportXRun is the variant that takes the lock. With the tuner engaged
// and a burst of 192, two xruns grow the buffer from 192 to 576 frames, never past the capacity.
void Stream::CountXRunLocked() {
    ++m_xruns;
    if (m_tunerEngaged)
        m_bufferSize = std::min(m_bufferSize + m_config.framesPerBurst,
                                m_config.settings.bufferCapacityInFrames);
}

void Stream::ReportXRun() {
    std::lock_guard<std::mutex> lock(m_mutex);
    CountXRunLocked();
}

// Moves one burst between the device's buffer and either the callback or the FIFO, and returns the
// frames really produced or accepted. Call without m_mutex.
int32_t Stream::ProcessBurst(void* buffer, int32_t frames) {
    const size_t bytes = static_cast<size_t>(frames) * m_config.bytesPerFrame;
    auto* data = static_cast<uint8_t*>(buffer);
    int32_t produced = 0;
    if (m_callback) {
        // Silence goes in first, so a callback that fills only part of the buffer does not play
        // leftovers of the previous burst.
        if (IsOutput()) std::memset(data, 0, bytes);
        bool handled = true;
        // The lock is not held here, since the callback may call the stream's own methods and
        // std::mutex cannot be locked twice by one thread.
        DataCallbackResult answer = m_callback->OnData(*this, data, frames, &handled);
        if (!handled && IsOutput()) std::memset(data, 0, bytes);
        DeviceTime time = m_device->AfterBurst(frames, m_config.settings.sampleRate);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_framesWritten += frames;
        m_framesRead += frames;
        produced = handled ? frames : 0;
        m_hasTimestamp = true;
        m_timestampPosition = IsOutput() ? m_framesRead : m_framesWritten;
        m_timestampTime = time;
        // The state is checked again because the callback may itself have paused or closed the
        // stream, and that must not be overwritten by Stopped.
        if (answer != DataCallbackResult::Continue && m_state == StreamState::Started) {
            m_state = StreamState::Stopped;
            NotifyAll();
        }
        return produced;
    }
    DeviceTime time = m_device->AfterBurst(frames, m_config.settings.sampleRate);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (IsOutput()) {
        // A short FIFO is topped up with silence: with 100 frames queued for a burst of 192, the
        // last 92 are zeros, framesRead grows by 100 and one xrun is counted.
        produced = m_fifo.Pop(data, frames);
        std::memset(data + static_cast<size_t>(produced) * m_config.bytesPerFrame, 0,
                    bytes - static_cast<size_t>(produced) * m_config.bytesPerFrame);
        m_framesRead += produced;
        m_timestampPosition = m_framesRead;
    } else {
        // When the reader is behind, the newest frames are dropped and the older ones kept; only
        // accepted frames enter framesWritten, and the loss counts as an xrun.
        int32_t room = std::max(0, m_bufferSize - m_fifo.SizeFrames());
        produced = m_fifo.Push(data, std::min(frames, room));
        m_framesWritten += produced;
        m_timestampPosition = m_framesWritten;
    }
    if (produced < frames) CountXRunLocked();
    m_hasTimestamp = true;
    m_timestampTime = time;
    m_dataCv.notify_all();
    return produced;
}

ResultWith<int32_t> Stream::RunManual(void* buffer, int32_t frames, bool output) {
    if (!m_device->IsManual()) return {Result::ErrorInvalidState, 0};
    if (output != IsOutput()) return {Result::ErrorIllegalArgument, 0};
    if (frames < 0) return {Result::ErrorIllegalArgument, 0};
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (Result r = BlockedResult(); r != Result::OK) return {r, 0};
        if (m_state != StreamState::Started) return {Result::ErrorInvalidState, 0};
    }
    // Refuses a second pump while one is running, whether from another thread or from inside the
    // data callback the pump has called.
    if (m_pumping.exchange(true)) return {Result::ErrorInvalidState, 0};
    const int32_t bpf = m_config.bytesPerFrame;
    std::vector<uint8_t> scratch(static_cast<size_t>(m_config.framesPerBurst) * bpf);
    auto* bytes = static_cast<uint8_t*>(buffer);
    int32_t total = 0;
    for (int32_t done = 0; done < frames;) {
        // The last burst may be short: 500 frames with a burst of 192 run as 192, 192 and 116.
        int32_t n = std::min(m_config.framesPerBurst, frames - done);
        uint8_t* at = bytes ? bytes + static_cast<size_t>(done) * bpf : nullptr;
        if (State() != StreamState::Started) {
            // Stopped by its callback part-way: the rest of an output pump is silence.
            if (output && at) std::memset(at, 0, static_cast<size_t>(frames - done) * bpf);
            break;
        }
        if (!output && at) std::memcpy(scratch.data(), at, static_cast<size_t>(n) * bpf);
        // Cleared again for every burst, as the callback receives scratch as writable memory and
        // may have changed it.
        if (!output && !at) std::fill(scratch.begin(), scratch.end(), uint8_t{0});
        total += ProcessBurst(scratch.data(), n);
        if (output && at) std::memcpy(at, scratch.data(), static_cast<size_t>(n) * bpf);
        done += n;
    }
    m_pumping.store(false);
    return {Result::OK, total};
}

ResultWith<int32_t> Stream::PumpOutput(void* output, int32_t frames) {
    return RunManual(output, frames, true);
}

ResultWith<int32_t> Stream::PushInput(const void* input, int32_t frames) {
    // Input is only read (copied into scratch before the burst).
    return RunManual(const_cast<void*>(input), frames, false);
}

Result Stream::Disconnect() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A stream already closed or disconnected is turned away here, so the error callbacks run
        // at most once.
        if (Result r = BlockedResult(); r != Result::OK) return r;
        m_state = StreamState::Disconnected;
        NotifyAll();
    }
    if (m_callback) {
        // Both callbacks run without the lock, so they can use the stream. Close's result is
        // ignored because the first callback may already have closed it; the second callback
        // follows either way.
        m_callback->OnErrorBeforeClose(*this, Result::ErrorDisconnected);
        Close();
        m_callback->OnErrorAfterClose(*this, Result::ErrorDisconnected);
    }
    return Result::OK;
}

}  // namespace oboevale
