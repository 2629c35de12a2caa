// NullDevice.cpp - the paced device thread.
#include "NullDevice.h"

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Stream.h"

namespace oboevale {

namespace {

// Runs a stream's bursts on a thread of its own, paced by a steady clock, and stamps them with the
// system clocks. Attach starts the thread, which shares ownership of the stream, and Detach ends
// the device's hold on it. Run waits for the stream to run, then processes one burst per period
// until the stream's sleep call answers false.
int64_t ClockNanos(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<int64_t>(ts.tv_sec) * kNanosPerSecond + ts.tv_nsec;
}

}  // namespace

NullDevice::~NullDevice() {
    Detach();
}

void NullDevice::Attach(const std::shared_ptr<Stream>& stream) {
    m_thread = std::thread(&NullDevice::Run, stream);
}

void NullDevice::Detach() {
    if (!m_thread.joinable()) return;
    // A thread cannot join itself, so a call from the device thread lets go of it instead.
    if (m_thread.get_id() == std::this_thread::get_id()) {
        m_thread.detach();
    } else {
        m_thread.join();
    }
}

DeviceTime NullDevice::AfterBurst(int32_t, int32_t) {
    return DeviceTime{ClockNanos(CLOCK_MONOTONIC), ClockNanos(CLOCK_REALTIME)};
}

void NullDevice::Run(std::shared_ptr<Stream> stream) {
    using Clock = std::chrono::steady_clock;
    pthread_setname_np(pthread_self(), "oboevale-device");
    const ResolvedSettings& config = stream->Config();
    const int32_t burst = config.framesPerBurst;
    const int32_t rate = config.settings.sampleRate;
    // For example, 192 frames at 48000 Hz give 4,000,000 ns.
    const auto period =
        std::chrono::nanoseconds(static_cast<int64_t>(burst) * kNanosPerSecond / rate);
    std::vector<uint8_t> buffer(static_cast<size_t>(burst) * config.bytesPerFrame);

    while (stream->WaitUntilRunning()) {
        auto next = Clock::now();
        do {
            // Cleared before every burst, since the buffer is reused.
            if (!config.IsOutput()) std::fill(buffer.begin(), buffer.end(), uint8_t{0});
            stream->ProcessBurst(buffer.data(), burst);
            next += period;
            auto now = Clock::now();
            auto slack = std::chrono::nanoseconds(
                static_cast<int64_t>(stream->BufferSizeInFrames()) * kNanosPerSecond / rate);
            // Lateness up to one buffer's length keeps the old schedule, so following bursts catch
            // up. Beyond it, the schedule restarts from now and the missed bursts are not
            // replayed.
            if (now > next + slack) {
                stream->ReportXRun();
                next = now;
            }
        } while (stream->SleepWhileRunning(next));
    }
}

}  // namespace oboevale
