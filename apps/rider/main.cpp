// rider: the game, headless. `rider play` boots the game scene and plays a song; `rider ui` boots
// it into the lobby and runs a script of taps and questions.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "CommandLine.h"
#include "DebugCommand.h"
#include "ImportCommand.h"
#include "MidiCommand.h"
#include "PlayDriver.h"
#include "ReportCommand.h"
#include "ServicesReport.h"
#include "SongsReport.h"
#include "UiRunner.h"
#include "UiScript.h"
#include "engine/ApplicationPaths.h"
#include "engine/DataFolder.h"
#include "engine/FilePicker.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/StreamLogSink.h"
#include "engine/WallClock.h"
#include "engine/services/OfflineNetworkReachability.h"
#include "engine/services/Services.h"

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // progress lines show as they come, also in a pipe
    // `rider help COMMAND` is `rider COMMAND --help` for the commands that read their own options.
    char helpOption[] = "--help";
    char* helpArgs[] = {argv[0], argc == 3 ? argv[2] : nullptr, helpOption, nullptr};
    if (argc == 3 && std::string_view(argv[1]) == "help") {
        const std::string_view command = argv[2];
        if (command == "import" || command == "midi" || command == "report" || command == "debug")
            argv = helpArgs;
    }
    // `rider midi FILE` reads a file only: no game, no settings, no data folder.
    if (argc >= 2 && std::string_view(argv[1]) == "midi")
        return rider::MidiCommand::Run(argc - 1, argv + 1);
    if (argc >= 2 && std::string_view(argv[1]) == "report")
        return rider::ReportCommand::Run(argc - 1, argv + 1);
    int exitCode = rider::CommandLine::kOk;
    auto play = rider::CommandLine::Parse(argc, argv, exitCode);
    if (!play) return exitCode;
    // A script is read and checked whole before the game (and the player's data) is touched.
    std::optional<rider::UiScript> script;
    if (!play->uiScript.empty()) {
        std::string why;
        script = rider::UiScript::Load(play->uiScript, why);
        if (!script) {
            std::fprintf(stderr, "rider ui: %s\n", why.c_str());
            return rider::CommandLine::kUsage;
        }
    }
    // Every date and time stamp of the game reads the wall clock: set before anything starts.
    if (play->now) engine::WallClock::Set(std::make_shared<rider::StartClock>(*play->now));
    if (play->dataFolder) engine::DataFolder::SetRoot(*play->dataFolder);
    play->signIn.Install();
    // The settings are read before anything starts, so a broken file changes nothing.
    if (play->settingsFile) engine::Settings::SetFile(*play->settingsFile);
    if (auto settings = engine::Settings::Load(); !settings) {
        std::fprintf(stderr, "rider: %s\n", settings.why().c_str());
        return rider::CommandLine::kUsage;
    }
    // `rider debug list`, or a command this build does not have: no game.
    if (play->debugCommand) {
        if (const int answered = rider::DebugCommand::Answer(*play->debugCommand); answered >= 0)
            return answered;
    }
    // A report of what the data folder holds: no game, and nothing written.
    if (play->services) return rider::ServicesReport::Run();
    // Run from the build tree, the program finds that tree's content and native library (named
    // in the file the build leaves beside it); an installed one finds them under its prefix.
    engine::ApplicationPaths::LoadBuildTreeFile();
    if (play->pickFile) engine::FilePicker::Answer(*play->pickFile);
    if (play->chartOnly)
        return rider::ImportCommand::PrintChart(
            play->options.importFile, play->options.difficulty.value_or(Game::SongPackType::A));
    if (play->offline) {
        engine::Services::SetReachability(std::make_shared<engine::OfflineNetworkReachability>(
            engine::Reachability::NotReachable));
        if (!play->options.quiet)
            std::printf("rider: offline: the network reports %s\n",
                        engine::ReachabilityName(engine::Services::Reachability().Current()));
    }
    engine::Log::AddSink(std::make_shared<engine::StreamLogSink>(engine::LogLevel::Warning));
    rider::PlayDriver driver(play->options);
    const int booted = driver.Run();
    if (play->cloud) {
        if (booted != rider::CommandLine::kOk && booted != rider::CommandLine::kNotKept)
            return booted;
        if (!driver.engine()) return rider::CommandLine::kCannotRun;
        const int done = rider::CloudCommand(*driver.engine(), *play->cloud).Run();
        return done != rider::CommandLine::kOk ? done : booted;
    }
    if (play->songs) {
        if (booted != rider::CommandLine::kOk && booted != rider::CommandLine::kNotKept)
            return booted;
        if (!driver.engine()) return rider::CommandLine::kCannotRun;
        const int listed = rider::SongsReport(*driver.engine(), *play->songs).Run();
        return listed != rider::CommandLine::kOk ? listed : booted;
    }
    if (play->debugCommand) {
        if (booted != rider::CommandLine::kOk && booted != rider::CommandLine::kNotKept)
            return booted;
        if (!driver.engine()) return rider::CommandLine::kCannotRun;
        const int ran =
            rider::DebugCommand::Run(*driver.engine(), *play->debugCommand, play->options.quiet);
        return ran != rider::CommandLine::kOk ? ran : booted;
    }
    if (!script) return booted;
    if (booted != rider::CommandLine::kOk && booted != rider::CommandLine::kNotKept) return booted;
    if (!driver.engine()) return rider::CommandLine::kCannotRun;
    const int ran =
        rider::UiRunner(*driver.engine(), std::move(*script), play->options.quiet).Run();
    return ran != rider::CommandLine::kOk ? ran : booted;
}
