#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Result.h"

namespace engine {

// The in-game debug panel: commands without arguments, each listed under a category and run by
// its name. The game adds its commands only in builds made with the debug panel (the CMake
// option RIDER_DEBUG_PANEL); in other builds the panel stays empty. Main thread.
class DebugPanel {
  public:
    struct Command {
        std::string name;
        std::string category;
        std::function<void()> run;
    };

    // The process's panel.
    static DebugPanel& Current();

    // Adds a command; one of the same name is replaced (keeping its place).
    void Add(std::string name, std::string category, std::function<void()> run);
    // In the order they were added.
    const std::vector<Command>& Commands() const { return m_commands; }
    // The categories in the order their first command was added.
    std::vector<std::string> Categories() const;
    // The names of a category's commands, in order.
    std::vector<std::string> CommandsIn(const std::string& category) const;
    bool Empty() const { return m_commands.empty(); }
    // Runs the command of that name. An unknown name fails naming every known command (or
    // saying there is none); an exception of the command is logged and fails the run.
    Result<void> Run(const std::string& name) const;
    void Clear() { m_commands.clear(); }

  private:
    std::vector<Command> m_commands;
};

}  // namespace engine
