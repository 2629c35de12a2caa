#pragma once
#include <source_location>
#include <string>

namespace engine {
class EngineObject;
}

namespace ViewSystem {

// The page framework's log: every line it writes carries the framework's console prefix.
// `context` names the scene object the line is about; the platform log shows its name after
// the message. Each line carries the source location of the framework code that wrote it.
class ViewSystemLog {
  public:
    // Console rich-text markup, 45 characters, ending with one blank.
    static constexpr const char* viewsystemloghead =
        "<color=darkblue><b>[View System]</b></color> ";

    static void Log(const std::string& message, const engine::EngineObject* context = nullptr,
                    std::source_location where = std::source_location::current());
    static void LogWarning(const std::string& message,
                           const engine::EngineObject* context = nullptr,
                           std::source_location where = std::source_location::current());
    static void LogError(const std::string& message, const engine::EngineObject* context = nullptr,
                         std::source_location where = std::source_location::current());
    // An absent message: the prefix alone.
    static void Log(std::nullptr_t, const engine::EngineObject* context = nullptr,
                    std::source_location where = std::source_location::current());
    static void LogWarning(std::nullptr_t, const engine::EngineObject* context = nullptr,
                           std::source_location where = std::source_location::current());
    static void LogError(std::nullptr_t, const engine::EngineObject* context = nullptr,
                         std::source_location where = std::source_location::current());
};

}  // namespace ViewSystem
