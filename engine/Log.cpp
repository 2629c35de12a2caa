/*
 * Hands each log line to the installed sinks and turns exceptions into text. The sink list is
 * shared by all threads under one mutex, which is held only while the list is copied or changed,
 * not while sinks run.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "engine/Object.h"

namespace engine {

namespace {
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::shared_ptr<ILogSink>>& Sinks() {
    static std::vector<std::shared_ptr<ILogSink>> sinks;
    return sinks;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, const std::string& message, Where where) {
    // Writing from a copy lets a sink log or change the sink list without locking the mutex twice.
    // The shared pointers keep a sink alive if it is removed meanwhile, though it may still
    // receive this entry.
    std::vector<std::shared_ptr<ILogSink>> sinks;
    {
        std::lock_guard lock(SinkMutex());
        sinks = Sinks();
    }
    LogEntry entry{level, message, where};
    if (sinks.empty()) {
        if (level >= LogLevel::Warning)
            std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), message.c_str());
        return;
    }
    for (auto& s : sinks) s->Write(entry);
}

void Log::Exception(std::exception_ptr error, Where where) {
    Write(LogLevel::Error, DescribeException(error), where);
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    std::lock_guard lock(SinkMutex());
    Sinks().push_back(std::move(sink));
}

// Removes every entry equal to the pointer, so a sink added twice is gone after one call.
void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    std::lock_guard lock(SinkMutex());
    auto& s = Sinks();
    s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}

void Log::ClearSinks() {
    std::lock_guard lock(SinkMutex());
    Sinks().clear();
}

// Recurses through nested exceptions, outermost first, as in "A: x ---> B: y". With nothing
// nested, rethrow_if_nested returns and the text ends there.
std::string DescribeException(const std::exception& error) {
    std::string text = DemangledName(typeid(error).name()) + ": " + error.what();
    try {
        std::rethrow_if_nested(error);
    } catch (const std::exception& inner) {
        text += " ---> " + DescribeException(inner);
    } catch (...) {
        text += " ---> unknown error";
    }
    return text;
}

std::string DescribeException(std::exception_ptr error) {
    // Rethrowing a null exception_ptr is undefined, so it is answered first.
    if (!error) return "no error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return DescribeException(e);
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace engine
