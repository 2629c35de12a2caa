#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string message;
};

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// The one log of the process. Every line goes to every installed sink; with no sink installed,
// warnings and errors go to standard error. Safe to call from any thread.
class Log {
public:
    static void Write(LogLevel level, const std::string& message);
    static void Debug(const std::string& message) { Write(LogLevel::Debug, message); }
    static void Info(const std::string& message) { Write(LogLevel::Info, message); }
    static void Warning(const std::string& message) { Write(LogLevel::Warning, message); }
    static void Error(const std::string& message) { Write(LogLevel::Error, message); }
    // Logs an exception as an error with its full text.
    static void Exception(std::exception_ptr error);

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    static void ClearSinks();
};

// The full text of an exception: its type and its message, and those of any nested exception.
std::string DescribeException(std::exception_ptr error);
std::string DescribeException(const std::exception& error);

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

// A sink that prints lines at or above a level to a stream (standard error by default).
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
