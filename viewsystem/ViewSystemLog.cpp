#include "viewsystem/ViewSystemLog.h"

#include "engine/EngineObject.h"
#include "engine/Log.h"

namespace ViewSystem {

namespace {
std::string Line(const std::string& message, const engine::EngineObject* context) {
    std::string line = std::string(ViewSystemLog::viewsystemloghead) + message;
    if (context) line += " (context: " + context->GetName() + ")";
    return line;
}
}  // namespace

void ViewSystemLog::Log(const std::string& message, const engine::EngineObject* context) {
    engine::Log::Info(Line(message, context));
}
void ViewSystemLog::LogWarning(const std::string& message, const engine::EngineObject* context) {
    engine::Log::Warning(Line(message, context));
}
void ViewSystemLog::LogError(const std::string& message, const engine::EngineObject* context) {
    engine::Log::Error(Line(message, context));
}
void ViewSystemLog::Log(std::nullptr_t, const engine::EngineObject* context) { Log(std::string(), context); }
void ViewSystemLog::LogWarning(std::nullptr_t, const engine::EngineObject* context) {
    LogWarning(std::string(), context);
}
void ViewSystemLog::LogError(std::nullptr_t, const engine::EngineObject* context) { LogError(std::string(), context); }

}  // namespace ViewSystem
