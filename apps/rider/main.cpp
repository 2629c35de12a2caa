// rider: the game, headless. `rider play` boots the game scene and plays.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DemoRunData.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "gamesystem/ApplicationController.h"
#include "gamesystem/InjectAttribute.h"

namespace {

using QuillbeamGames::GameSystem::ApplicationController;

const char* kUsage =
    "usage: rider <command> [options]\n"
    "\n"
    "commands:\n"
    "  play      boot the game scene and play\n"
    "\n"
    "Run `rider <command> --help` for the options of a command.\n";

const char* kPlayUsage =
    "usage: rider play [--frames N] [--runs N] [--data DIR] [--quiet]\n"
    "\n"
    "Boots the game scene headless at 60 frames per second and plays.\n"
    "  --frames N   stop after N frames (default: when the runs have ended, at most 36000)\n"
    "  --runs N     runs to play (default 1)\n"
    "  --data DIR   the player's data folder (default: $RIDER_DATA_DIR, else ./data)\n"
    "  --quiet      print only the summary\n";

struct PlayOptions {
    int frames = -1;
    int runs = 1;
    bool quiet = false;
};

bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!text[0] || *end || v < 0 || v > 100000000) return false;
    out = static_cast<int>(v);
    return true;
}

int Play(const std::vector<std::string>& args) {
    PlayOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kPlayUsage, stdout);
            return 0;
        }
        if ((a == "--frames" || a == "--runs") && i + 1 < args.size()) {
            int& target = a == "--frames" ? options.frames : options.runs;
            if (!ParseInt(args[++i].c_str(), target)) {
                std::fprintf(stderr, "rider play: %s needs a whole number, got '%s'\n", a.c_str(), args[i].c_str());
                return 2;
            }
        } else if (a == "--data" && i + 1 < args.size()) {
            engine::DataFolder::SetRoot(args[++i]);
        } else if (a == "--quiet") {
            options.quiet = true;
        } else {
            std::fprintf(stderr, "rider play: unknown option '%s'\n%s", a.c_str(), kPlayUsage);
            return 2;
        }
    }

    engine::Log::AddSink(std::make_shared<engine::StreamLogSink>(engine::LogLevel::Warning));
    auto& registry = engine::TypeRegistry::Global();
    engine::RegisterEngineTypes(registry);
    QuillbeamGames::GameSystem::RegisterGameSystemTypes(registry);
    registry.Class<rider::DemoRunData>("Rider.DemoRunData")
        .Base<QuillbeamGames::GameSystem::AssetGamePlayData>()
        .Field("runController", &rider::DemoRunData::runController, engine::Access::Public,
               {QuillbeamGames::GameSystem::InjectAttribute::Make()});

    engine::Engine eng;
    auto runData = std::make_shared<rider::DemoRunData>();
    runData->runsWanted = options.runs;
    runData->report = [&](const std::string& line) {
        if (!options.quiet) std::printf("[frame %5d] %s\n", eng.frameCount(), line.c_str());
    };
    ApplicationController* app = nullptr;
    eng.RegisterScene("Game", [&](engine::Scene& scene) {
        auto* go = engine::GameObject::Create("ApplicationController", &scene);
        app = go->AddComponent<ApplicationController>();
        app->gamePlayDatas = {runData};
    });
    eng.LoadScene("Game");
    if (!app || !app->IsInit()) {
        std::fprintf(stderr, "rider play: the application controller did not start\n");
        return 1;
    }
    std::printf("rider: started: %zu systems registered, %zu data-asset systems, %zu scene systems, %zu created classes\n",
                app->RegisteredSystems().size(), app->AssetLifeCycleInstances().size(),
                app->ComponentLifeCycleInstances().size(), app->ResolveTargetInstances().size());
    std::printf("rider: no songs are installed yet; playing a timed demo run\n");

    const int limit = options.frames >= 0 ? options.frames : 36000;
    int frame = 0;
    for (; frame < limit; ++frame) {
        eng.Step(1.0f / 60.0f);
        if (options.frames < 0 && runData->runsEnded() >= options.runs &&
            app->CurrentApplicationState() == ApplicationController::ApplicationState::Lobby) {
            ++frame;
            break;
        }
    }
    std::printf("rider: %d frames (%.2f s of game time), %d runs played, back in the %s\n", frame, eng.time(),
                runData->runsEnded(),
                app->CurrentApplicationState() == ApplicationController::ApplicationState::Lobby ? "lobby" : "run");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    std::string command = args[0];
    args.erase(args.begin());
    if (command == "play") return Play(args);
    std::fprintf(stderr, "rider: unknown command '%s'\n%s", command.c_str(), kUsage);
    return 2;
}
