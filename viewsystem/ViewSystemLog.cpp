/*
 * Builds the framework's prefixed console lines and hands them to the engine log at info, warning
 * or error level. The string overloads format through Line and pass the caller's source location
 * on; the nullptr overloads turn an absent message into an empty string and go through the string
 * overload of the same level, so the format lives in one place.
 */
#include "viewsystem/ViewSystemLog.h"

#include "engine/EngineObject.h"
#include "engine/Log.h"

namespace ViewSystem {

namespace {
// With a context named Menu, the message "ready" becomes the prefix, then "ready (context: Menu)";
// without one, nothing follows the message.
std::string Line(const std::string& message, const engine::EngineObject* context) {
    std::string line = std::string(ViewSystemLog::viewsystemloghead) + message;
    if (context) line += " (context: " + context->GetName() + ")";
    return line;
}
}  // namespace

void ViewSystemLog::Log(const std::string& message, const engine::EngineObject* context,
                        std::source_location where) {
    // The location is passed explicitly, because a default argument evaluated here would name this
    // file instead of the caller.
    engine::Log::Info(Line(message, context), where);
}
void ViewSystemLog::LogWarning(const std::string& message, const engine::EngineObject* context,
                               std::source_location where) {
    engine::Log::Warning(Line(message, context), where);
}
void ViewSystemLog::LogError(const std::string& message, const engine::EngineObject* context,
                             std::source_location where) {
    engine::Log::Error(Line(message, context), where);
}
void ViewSystemLog::Log(std::nullptr_t, const engine::EngineObject* context,
                        std::source_location where) {
    // The explicit std::string selects the string overload; passing nullptr on would call this one
    // again without end.
    Log(std::string(), context, where);
}
void ViewSystemLog::LogWarning(std::nullptr_t, const engine::EngineObject* context,
                               std::source_location where) {
    LogWarning(std::string(), context, where);
}
void ViewSystemLog::LogError(std::nullptr_t, const engine::EngineObject* context,
                             std::source_location where) {
    LogError(std::string(), context, where);
}

}  // namespace ViewSystem
