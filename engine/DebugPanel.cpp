/*
 * Keeps the commands in one vector in insertion order and answers each query by scanning it, so a
 * category is nothing more than a string shared by commands. Add keeps names unique, which lets
 * Run stop at the first match. Run turns whatever a command throws into a failed Result, so a
 * broken command does not unwind into its caller.
 */
#include "engine/DebugPanel.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

DebugPanel& DebugPanel::Current() {
    static DebugPanel panel;
    return panel;
}

void DebugPanel::Add(std::string name, std::string category, std::function<void()> run) {
    for (auto& c : m_commands) {
        if (c.name != name) continue;
        c.category = std::move(category);
        // The moves happen only after a match, so the arguments are still intact when the loop
        // ends without one and push_back takes them.
        c.run = std::move(run);
        return;
    }
    m_commands.push_back({std::move(name), std::move(category), std::move(run)});
}

std::vector<std::string> DebugPanel::Categories() const {
    std::vector<std::string> categories;
    for (const auto& c : m_commands) {
        if (std::find(categories.begin(), categories.end(), c.category) == categories.end())
            categories.push_back(c.category);
    }
    return categories;
}

std::vector<std::string> DebugPanel::CommandsIn(const std::string& category) const {
    std::vector<std::string> names;
    for (const auto& c : m_commands) {
        if (c.category == category) names.push_back(c.name);
    }
    return names;
}

Result<void> DebugPanel::Run(const std::string& name) const {
    for (const auto& c : m_commands) {
        if (c.name != name) continue;
        try {
            // A command with an empty function does nothing and counts as a success; calling it
            // would throw std::bad_function_call.
            if (c.run) c.run();
        } catch (...) {
            const std::string why = DescribeException(std::current_exception());
            Log::Error("Debug command " + name + " failed: " + why);
            return Fail("the debug command '" + name + "' failed: " + why);
        }
        return {};
    }
    // This failure keeps Fail's default kind; ErrorKind::NotFound is given explicitly only when
    // there are commands to list.
    if (m_commands.empty()) return Fail("unknown debug command '" + name + "': there are none");
    std::string known;
    for (const auto& c : m_commands) known += (known.empty() ? "" : ", ") + c.name;
    return Fail("unknown debug command '" + name + "' (known: " + known + ")", ErrorKind::NotFound);
}

}  // namespace engine
