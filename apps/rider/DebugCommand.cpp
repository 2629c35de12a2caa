/*
 * Parses, checks and runs one debug panel command. ParseDebug only stores the command's name;
 * Answer settles whatever needs no game, and its -1 means the name is in the panel and Run may be
 * called once the game has booted. Both reach the commands through Panel(), which fills the shared
 * panel on first use. Results go to stdout and errors to stderr, with the exit codes of
 * CommandLine.
 */
#include "DebugCommand.h"

#include <getopt.h>

#include <cstdio>
#include <memory>

#include "CommandLine.h"
#include "engine/DebugPanel.h"
#include "engine/Engine.h"
#include "engine/ILogSink.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/services/LocalNotifications.h"
#include "game/currency/CurrencySystem.h"
#include "game/services/DebugOptions.h"
#include "gamesystem/ApplicationController.h"

#ifndef RIDER_DEBUG_PANEL
// The #if below needs a value, so a build that does not set the macro counts as one without the
// panel.
#define RIDER_DEBUG_PANEL 0
#endif

namespace rider {

namespace {

const char* kDebugUsageText =
    "usage: rider debug list\n"
    "       rider debug COMMAND [--data DIR] [--settings FILE] [--skip-tutorial] [--quiet]\n"
    "\n"
    "Lists the debug panel's commands by category, or boots the game into the lobby (a first\n"
    "launch plays its run first) and runs one, printing what it changed. Only builds made with\n"
    "the debug panel (cmake -DRIDER_DEBUG_PANEL=ON; on in Debug builds) have commands.\n";

// The panel of this build: the game's commands when the build has the panel, else none.
engine::DebugPanel& Panel() {
    auto& panel = engine::DebugPanel::Current();
#if RIDER_DEBUG_PANEL
    // The emptiness test keeps a second call, such as Run's after Answer's, from registering the
    // commands again.
    if (panel.Empty()) Game::DebugOptions::Register(panel);
#endif
    return panel;
}

// The debug commands' own lines ("[Debug] ..."), printed as they are logged.
class DebugLines : public engine::ILogSink {
  public:
    void Write(const engine::LogEntry& entry) override {
        // Searching backwards from position 0 can match only at the start, so a line with the tag
        // further in is not printed.
        if (entry.message.rfind("[Debug]", 0) == 0)
            std::printf("rider: %s\n", entry.message.c_str());
    }
};

// Reads the player's coin amount, or 0 when the application, the currency system or the coin
// currency is absent, so 0 does not prove an empty purse.
int Coins() {
    auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
    auto* coins = app ? app->GetAssetLifeCycle<Game::CurrencySystem>() : nullptr;
    auto* coin = coins ? coins->GetCurrency(Game::Currency::Type::Coin) : nullptr;
    return coin ? coin->amount : 0;
}

}  // namespace

int DebugCommand::Answer(const std::string& command) {
    auto& panel = Panel();
    // This comes before the test for "list", so listing in a build without commands is a usage
    // error too, not an empty success.
    if (panel.Empty()) {
        std::fprintf(stderr,
                     "rider debug: this build has no debug panel (configure with "
                     "-DRIDER_DEBUG_PANEL=ON, on in Debug builds)\n");
        return CommandLine::kUsage;
    }
    if (command == "list") {
        for (const auto& category : panel.Categories()) {
            std::string line = category + ":";
            for (const auto& name : panel.CommandsIn(category)) line += " " + name;
            std::printf("%s\n", line.c_str());
        }
        return CommandLine::kOk;
    }
    for (const auto& c : panel.Commands()) {
        // -1 lies outside the program's exit codes, 0 to 3, so the caller can tell "go on and run
        // it" from a finished answer.
        if (c.name == command) return -1;
    }
    std::string known;
    for (const auto& c : panel.Commands()) known += (known.empty() ? "" : ", ") + c.name;
    std::fprintf(stderr, "rider debug: unknown command '%s' (known: list, %s)\n", command.c_str(),
                 known.c_str());
    return CommandLine::kUsage;
}

int DebugCommand::Run(engine::Engine& engine, const std::string& command, bool quiet) {
    auto lines = std::make_shared<DebugLines>();
    if (!quiet) engine::Log::AddSink(lines);
    // Read before the command runs, since CoinZero's report compares this amount with the one
    // after the frames.
    const int coinsBefore = Coins();
    auto ran = Panel().Run(command);
    // 180 steps of 1/60 s make the 3 s. They run even if the command failed, because its result is
    // looked at only afterwards.
    for (int frame = 0; frame < 180; ++frame) engine.Step(1.0f / 60.0f);
    // Removed before the first return, so neither the failing nor the successful exit leaves the
    // sink in the log.
    engine::Log::RemoveSink(lines);
    if (!ran) {
        std::fprintf(stderr, "rider debug: %s\n", ran.why().c_str());
        return CommandLine::kCannotRun;
    }
    // Quiet drops the success report only; the failure above has already been printed.
    if (quiet) return CommandLine::kOk;
    std::printf("rider: debug %s ran\n", command.c_str());
    if (command == "CoinZero") std::printf("rider: coins %d -> %d\n", coinsBefore, Coins());
    if (command == "TestPush" || command == "TestPush2") {
        const int64_t now = engine::WallClock::NowUnixMillis();
        for (const auto& n : engine::LocalNotifications::Current().Pending()) {
            if (n.id != Game::DebugOptions::kTestPushId && n.id != Game::DebugOptions::kTestPush2Id)
                continue;
            // Adding 500 before dividing rounds to the nearest second: 9600 ms left gives 10100 /
            // 1000 = 10, where plain division would say 9.
            std::printf("rider: notification %lld pending, due in %lld s: \"%s\"\n",
                        static_cast<long long>(n.id),
                        static_cast<long long>((n.dueUnixMillis - now + 500) / 1000),
                        n.text.c_str());
        }
    }
    return CommandLine::kOk;
}

std::optional<CommandLine::Play> CommandLine::ParseDebug(std::vector<char*> args, int& exitCode) {
    // Starting at 1000 keeps these values clear of character codes such as 'h' and ':', which
    // share the same switch.
    enum { kData = 1000, kSettings, kSkipTutorial, kQuiet };
    static const option kOptions[] = {
        {"data", required_argument, nullptr, kData},
        {"settings", required_argument, nullptr, kSettings},
        {"skip-tutorial", no_argument, nullptr, kSkipTutorial},
        {"quiet", no_argument, nullptr, kQuiet},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    auto error = [&](const std::string& message) {
        std::fprintf(stderr, "rider debug: %s\n%s", message.c_str(), kDebugUsageText);
        exitCode = kUsage;
        return std::nullopt;
    };
    Play play;
    // Ends the array with a null as a real argv does; argc leaves it out. It must be added before
    // data() is taken, as growing the vector may move its storage.
    args.push_back(nullptr);
    const int argc = static_cast<int>(args.size()) - 1;
    char** argv = args.data();
    opterr = 0;
    // With glibc, 0 makes getopt_long start afresh and forget an earlier scan. Scanning begins at
    // args[1], as args[0] stands for the program name.
    optind = 0;
    for (;;) {
        // The leading colon makes a missing value come back as ':' instead of '?', so the two
        // errors can be worded apart.
        const int c = getopt_long(argc, argv, ":h", kOptions, nullptr);
        if (c == -1) break;
        switch (c) {
            case 'h':
                std::fputs(kDebugUsageText, stdout);
                exitCode = kOk;
                return std::nullopt;
            case kData:
                if (!*optarg) return error("--data needs a folder");
                play.dataFolder = optarg;
                break;
            case kSettings:
                if (!*optarg) return error("--settings needs a file");
                play.settingsFile = optarg;
                break;
            case kSkipTutorial:
                play.options.skipTutorial = true;
                break;
            case kQuiet:
                play.options.quiet = true;
                break;
            case ':':
                return error(std::string("option '") + argv[optind - 1] + "' needs a value");
            default:
                return error(std::string("unknown option '") + argv[optind - 1] + "'");
        }
    }
    if (optind >= argc) return error("no command given: list, or a command's name");
    // glibc moves options ahead of other arguments, so in "TestPush --quiet" the command still
    // ends up at optind, and anything after it is surplus.
    if (optind + 1 < argc)
        return error(std::string("unexpected argument '") + argv[optind + 1] + "'");
    play.debugCommand = argv[optind];
    exitCode = kOk;
    return play;
}

}  // namespace rider
