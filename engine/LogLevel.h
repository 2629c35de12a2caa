#pragma once

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// "debug", "info", "warning" or "error".
const char* LogLevelName(LogLevel level);

}  // namespace engine
