#pragma once
#include <memory>

#include "engine/Log.h"
#include "engine/MemoryLogSink.h"

namespace testing_support {

// Installs a memory sink for the life of the object; tests assert on what was logged.
class LogCapture {
  public:
    LogCapture() : sink(std::make_shared<engine::MemoryLogSink>()) { engine::Log::AddSink(sink); }
    ~LogCapture() { engine::Log::RemoveSink(sink); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::shared_ptr<engine::MemoryLogSink> sink;
};

}  // namespace testing_support
