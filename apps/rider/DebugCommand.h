#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace rider {

// `rider debug list|COMMAND`: the debug panel's commands, in builds made with the panel
// (RIDER_DEBUG_PANEL); other builds have none and say so.
class DebugCommand {
  public:
    // What needs no game: the list (exit 0), a build without the panel or an unknown command
    // (exit 2, the known commands named). -1 for a command to run in the booted game.
    static int Answer(const std::string& command);
    // Runs the command in the lobby the game has booted into, steps 3 s of frames for what it
    // started (an ad answers after 2 s), and prints what it changed. The exit code.
    static int Run(engine::Engine& engine, const std::string& command, bool quiet);
};

}  // namespace rider
