// rider: the game, headless. `rider play` boots the game scene and plays a song.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "PlayDriver.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/StreamLogSink.h"

namespace {

const char* kUsage =
    "usage: rider <command> [options]\n"
    "\n"
    "commands:\n"
    "  play      boot the game and play a song\n"
    "\n"
    "Run `rider <command> --help` for the options of a command.\n";

const char* kPlayUsage =
    "usage: rider play [--song ID] [--difficulty A|B|C] [--input FILE] [--give-up] [--data DIR]\n"
    "                  [--max-frames N] [--real-time] [--wav FILE] [--quiet]\n"
    "\n"
    "Boots the game headless at 60 frames per second and plays one run. On the first launch the\n"
    "default song starts at once. The autoplay player plays unless a touch script is given.\n"
    "  --song ID          the song to play (default: the default song)\n"
    "  --difficulty X     the song at the same place in difficulty A, B or C of its pack\n"
    "  --input FILE       a recorded touch script: lines \"TIME down|move|up FINGER [X Y]\"\n"
    "                     (seconds; viewport units 0 to 1)\n"
    "  --give-up          decline the continue prompt (default: continue)\n"
    "  --data DIR         the player's data folder (default: $RIDER_DATA_DIR, else ./data)\n"
    "  --max-frames N     stop after N frames if the run has not ended (default 72000)\n"
    "  --real-time        pace the frames to the clock (default: as fast as it runs)\n"
    "  --wav FILE         write what the player heard (music and sound effects) to a WAV file\n"
    "  --quiet            print only the result\n";

bool ParseInt(const std::string& text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || v <= 0 || v > 100000000) return false;
    out = static_cast<int>(v);
    return true;
}

int Play(const std::vector<std::string>& args) {
    rider::PlayDriver::Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "rider play: %s needs a value\n", a.c_str());
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            std::fputs(kPlayUsage, stdout);
            return 0;
        } else if (a == "--song") {
            if (!value(options.songId)) return 2;
        } else if (a == "--difficulty") {
            if (!value(v)) return 2;
            if (v == "A" || v == "a") {
                options.difficulty = Game::SongPackType::A;
            } else if (v == "B" || v == "b") {
                options.difficulty = Game::SongPackType::B;
            } else if (v == "C" || v == "c") {
                options.difficulty = Game::SongPackType::C;
            } else {
                std::fprintf(stderr, "rider play: --difficulty takes A, B or C, got '%s'\n", v.c_str());
                return 2;
            }
        } else if (a == "--input") {
            if (!value(options.inputPath)) return 2;
        } else if (a == "--give-up") {
            options.acceptContinue = false;
        } else if (a == "--data") {
            if (!value(v)) return 2;
            engine::DataFolder::SetRoot(v);
        } else if (a == "--max-frames") {
            if (!value(v) || !ParseInt(v, options.maxFrames)) {
                std::fprintf(stderr, "rider play: --max-frames needs a whole number above 0\n");
                return 2;
            }
        } else if (a == "--quiet") {
            options.quiet = true;
        } else if (a == "--real-time") {
            options.realTime = true;
        } else if (a == "--wav") {
            if (!value(options.wavPath)) return 2;
        } else {
            std::fprintf(stderr, "rider play: unknown option '%s'\n%s", a.c_str(), kPlayUsage);
            return 2;
        }
    }
    engine::Log::AddSink(std::make_shared<engine::StreamLogSink>(engine::LogLevel::Warning));
    // The native audio library of this build, unless the environment names another folder.
    setenv("RIDER_NATIVE_DIR", RIDER_NATIVE_LIB_DIR, 0);
    rider::PlayDriver driver(options);
    return driver.Run();
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // progress lines show as they come, also in a pipe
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
