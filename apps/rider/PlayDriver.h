#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/InputScript.h"
#include "game/songs/SongPackType.h"

namespace Game {
class AutoplayDriver;
class MainGamePlayData;
class RuntimeSongData;
}  // namespace Game

namespace rider {

// Drives one `rider play`: boots the game scene, starts the chosen song (or lets the first
// launch start the default one), feeds input from the autoplay player or a touch script,
// answers the continue prompt and leaves the result page the way the screens will, and prints
// progress and the result.
class PlayDriver {
public:
    struct Options {
        std::string songId;                          // empty: the default song
        std::optional<Game::SongPackType> difficulty;  // the same place in another difficulty
        std::string inputPath;                       // empty: autoplay
        bool acceptContinue = true;
        bool quiet = false;
        bool realTime = false;  // pace the frames to the wall clock
        int maxFrames = 60 * 60 * 20;  // 20 minutes of game time
    };

    explicit PlayDriver(Options options);
    ~PlayDriver();
    // Returns the process exit code.
    int Run();

private:
    Game::RuntimeSongData* ChooseSong(std::string& why) const;
    void Say(const std::string& line) const;

    Options m_options;
    std::unique_ptr<engine::Engine> m_engine;
    std::optional<engine::InputScript> m_script;
    std::shared_ptr<Game::AutoplayDriver> m_autoplay;
};

}  // namespace rider
