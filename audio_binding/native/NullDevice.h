// NullDevice.h - a device whose own thread runs one burst per burst period of real time:
// output bursts are consumed and dropped, input bursts are silence. When the thread falls
// behind by more than the stream's buffer it counts an underrun and catches up.
//
// The thread owns its burst buffer, made once before the first burst; a burst itself
// allocates and frees nothing, and its only lock is the stream's, for the counters (see
// Stream.h). Between bursts it sleeps on the stream's state.
#pragma once
#include <thread>

#include "IDevice.h"

namespace oboevale {

class NullDevice : public IDevice {
  public:
    ~NullDevice() override;
    bool IsManual() const override { return false; }
    void Attach(const std::shared_ptr<Stream>& stream) override;
    void Detach() override;
    DeviceTime AfterBurst(int32_t frames, int32_t sampleRate) override;

  private:
    // The thread holds the stream, so that a stream closed or destroyed from inside its own
    // data callback stays alive until the burst in progress is done.
    static void Run(std::shared_ptr<Stream> stream);

    std::thread m_thread;
};

}  // namespace oboevale
