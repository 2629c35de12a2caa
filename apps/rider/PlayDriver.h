#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/InputScript.h"
#include "game/songs/SongPackType.h"

namespace Game {
class AutoplayDriver;
class HeardSoundCapture;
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
        std::string wavPath;    // not empty: what the player heard goes to this WAV file
        int maxFrames = 60 * 60 * 20;  // 20 minutes of game time
    };

    explicit PlayDriver(Options options);
    ~PlayDriver();
    // Returns the process exit code.
    int Run();

private:
    Game::RuntimeSongData* ChooseSong(std::string& why) const;
    // Opens the WAV file and puts the sound-effect mixer's device in step with the frames;
    // false (with the reason said) when the file cannot be written.
    bool StartRecording();
    // Hands the capture the low-latency mixer that the game opened.
    void AttachEffectsToRecording();
    bool FinishRecording();
    void Say(const std::string& line) const;

    Options m_options;
    std::unique_ptr<engine::Engine> m_engine;
    std::optional<engine::InputScript> m_script;
    std::shared_ptr<Game::AutoplayDriver> m_autoplay;
    std::shared_ptr<Game::HeardSoundCapture> m_capture;
};

}  // namespace rider
