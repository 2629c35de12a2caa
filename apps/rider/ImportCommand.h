#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "game/songs/SongPackType.h"

namespace engine {
class Engine;
}
namespace Game {
class MainGamePlayData;
class RuntimeSongData;
}  // namespace Game

namespace rider {

// `rider import FILE`: the Workshop's import with FILE as the player's pick. The full form plays
// the generated chart through `rider play`'s driver (Play, called from it in the lobby); the
// form --chart-only prints the chart in the song file format and starts no game (PrintChart).
class ImportCommand {
  public:
    static constexpr const char* kUsage =
        "usage: rider import FILE [--difficulty A|B|C] [--input FILE] [--data DIR]\n"
        "                    [--settings FILE] [--skip-tutorial] [--quiet] [--chart-only]\n"
        "  plays the player's own song FILE as the Workshop does: the import with its progress,\n"
        "  the generated chart, then the run (autoplay, or the touch script of --input); no score\n"
        "  is stored. --chart-only prints the chart as a song file and plays nothing.\n"
        "exit status: 0 played (or printed), 1 the file gives no chart or the run failed, 2 a bad\n"
        "  command line\n";
    // Parses the words after "import" into `play` (options.importFile, chartOnly); false with
    // the exit code when the program is done (help, or an error printed with the usage).
    static bool Parse(std::vector<char*> args, CommandLine::Play& play, int& exitCode);

    // The progress as the own-music bar shows it: a percentage with two decimals ("50.00%").
    static std::string ProgressText(float progress);

    // Steps the engine through the import until its run starts. Says the progress, the title,
    // BPM, stage look and note counts; the song, or none with the reason in `why`.
    static Game::RuntimeSongData* Play(engine::Engine& engine, Game::MainGamePlayData& run,
                                       const std::string& file, Game::SongPackType difficulty,
                                       std::string& why,
                                       const std::function<void(const std::string&)>& say);

    // Loads and analyses FILE and prints its chart as a song file on stdout; exit code.
    static int PrintChart(const std::string& file, Game::SongPackType difficulty);
    // The song file text of a generated song: the same song gives the same bytes.
    static std::string ChartText(const Game::RuntimeSongData& song);
};

}  // namespace rider
