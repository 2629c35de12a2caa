#pragma once
#include <string>

namespace engine {
class EngineObject;
}

namespace ViewSystem {

// The page framework's log: every line it writes carries the framework's console prefix.
// `context` names the scene object the line is about; the platform log shows its name after
// the message.
class ViewSystemLog {
public:
    // Console rich-text markup, 45 characters, ending with one blank.
    static constexpr const char* viewsystemloghead = "<color=darkblue><b>[View System]</b></color> ";

    static void Log(const std::string& message, const engine::EngineObject* context = nullptr);
    static void LogWarning(const std::string& message, const engine::EngineObject* context = nullptr);
    static void LogError(const std::string& message, const engine::EngineObject* context = nullptr);
    // An absent message: the prefix alone.
    static void Log(std::nullptr_t, const engine::EngineObject* context = nullptr);
    static void LogWarning(std::nullptr_t, const engine::EngineObject* context = nullptr);
    static void LogError(std::nullptr_t, const engine::EngineObject* context = nullptr);
};

}  // namespace ViewSystem
