#pragma once
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "engine/ILogSink.h"

namespace engine {

// A sink that keeps every line; tests install it to assert on messages.
class MemoryLogSink : public ILogSink {
  public:
    void Write(const LogEntry& entry) override;
    std::vector<LogEntry> Entries() const;
    // Lines at the given level or above.
    std::vector<std::string> Messages(LogLevel atLeast = LogLevel::Debug) const;
    bool Contains(const std::string& fragment, LogLevel atLeast = LogLevel::Debug) const;
    size_t Count(const std::string& fragment, LogLevel atLeast = LogLevel::Debug) const;
    void Clear();

  private:
    mutable std::mutex m_mutex;
    std::vector<LogEntry> m_entries;
};

}  // namespace engine
