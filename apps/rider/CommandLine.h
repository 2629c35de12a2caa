#pragma once
#include <optional>
#include <string>
#include <vector>

#include "AccountOption.h"
#include "CloudCommand.h"
#include "PlayDriver.h"
#include "SongsReport.h"
#include "StartTime.h"

namespace rider {

// The command line of `rider`: getopt-style options (--name VALUE or --name=VALUE), a command
// and its options. Parsing prints help, the version and errors itself.
class CommandLine {
  public:
    // Exit codes of the program.
    static constexpr int kOk = 0;
    static constexpr int kCannotRun = 1;
    static constexpr int kUsage = 2;
    static constexpr int kNotKept = 3;

    // What `rider play` or `rider ui` was asked to do.
    struct Play {
        PlayDriver::Options options;
        std::optional<std::string> dataFolder;      // --data
        std::optional<std::string> settingsFile;    // --settings
        bool offline = false;                       // `rider play --offline`
        std::optional<StartTime> now;               // --now: where the wall clock starts
        std::string uiScript;                       // `rider ui SCRIPT`: the script to run
        std::optional<SongsReport::Request> songs;  // `rider songs`: what to print
        bool services = false;                      // `rider services`: no game, a report
        AccountOption signIn;                       // --account, --sign-in
        std::optional<std::string> pickFile;  // `rider ui --pick FILE`: the file picker's answer
        bool chartOnly = false;  // `rider import --chart-only`: the chart printed, no game
        std::optional<CloudCommand::Request> cloud;  // `rider cloud`: the action
        std::optional<std::string> debugCommand;     // `rider debug COMMAND`: run it in the lobby
    };

    // Parses argv. Returns the play request, or nothing with the exit code in `exitCode` when
    // the program is done (help, version, or an error already printed with the usage).
    static std::optional<Play> Parse(int argc, char** argv, int& exitCode);

    static const char* Version();

  private:
    static std::optional<Play> ParsePlay(std::vector<char*> args, int& exitCode);
    static std::optional<Play> ParseUi(std::vector<char*> args, int& exitCode);
    static std::optional<Play> ParseSongs(std::vector<char*> args, int& exitCode);
    static std::optional<Play> ParseServices(std::vector<char*> args, int& exitCode);
    // In DebugCommand.cpp.
    static std::optional<Play> ParseDebug(std::vector<char*> args, int& exitCode);
};

}  // namespace rider
