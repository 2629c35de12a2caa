// ManualDevice.h - a device without a thread: a test pumps its bursts synchronously
// (Stream::PumpOutput / Stream::PushInput). Its clock is its own frame count, so time
// stamps are exact and repeatable.
#pragma once
#include <atomic>

#include "IDevice.h"

namespace oboevale {

class ManualDevice : public IDevice {
  public:
    bool IsManual() const override { return true; }
    void Attach(const std::shared_ptr<Stream>&) override {}
    void Detach() override {}
    DeviceTime AfterBurst(int32_t frames, int32_t sampleRate) override;

  private:
    std::atomic<int64_t> m_frames{0};
};

}  // namespace oboevale
