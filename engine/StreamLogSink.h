#pragma once
#include <cstdio>

#include "engine/ILogSink.h"

namespace engine {

// A sink that prints lines at or above a level to a stream (standard error by default), as
// "[level] message".
class StreamLogSink : public ILogSink {
  public:
    explicit StreamLogSink(LogLevel atLeast = LogLevel::Warning, FILE* out = stderr)
        : m_atLeast(atLeast), m_out(out) {}
    void Write(const LogEntry& entry) override;

  private:
    LogLevel m_atLeast;
    FILE* m_out;
};

}  // namespace engine
