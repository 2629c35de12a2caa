#pragma once
#include "engine/LogEntry.h"

namespace engine {

// Where log lines go. Write may be called from any thread.
class ILogSink {
  public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

}  // namespace engine
