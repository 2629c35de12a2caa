#pragma once
#include <exception>
#include <memory>
#include <source_location>
#include <string>

#include "engine/ILogSink.h"
#include "engine/LogEntry.h"
#include "engine/LogLevel.h"

namespace engine {

// The one log of the process. Every line goes to every installed sink, with the source location
// of the call that wrote it; with no sink installed, warnings and errors go to standard error.
// Safe to call from any thread.
class Log {
  public:
    using Where = std::source_location;

    static void Write(LogLevel level, const std::string& message, Where where = Where::current());
    static void Debug(const std::string& message, Where where = Where::current()) {
        Write(LogLevel::Debug, message, where);
    }
    static void Info(const std::string& message, Where where = Where::current()) {
        Write(LogLevel::Info, message, where);
    }
    static void Warning(const std::string& message, Where where = Where::current()) {
        Write(LogLevel::Warning, message, where);
    }
    static void Error(const std::string& message, Where where = Where::current()) {
        Write(LogLevel::Error, message, where);
    }
    // Logs an exception as an error with its full text.
    static void Exception(std::exception_ptr error, Where where = Where::current());

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    static void ClearSinks();
};

// The full text of an exception: its type and its message, and those of any nested exception.
std::string DescribeException(std::exception_ptr error);
std::string DescribeException(const std::exception& error);

}  // namespace engine
