#pragma once
#include <source_location>
#include <string>

#include "engine/LogLevel.h"

namespace engine {

// One line of the log, with the place in the source that wrote it.
struct LogEntry {
    LogLevel level;
    std::string message;
    std::source_location location;
};

}  // namespace engine
