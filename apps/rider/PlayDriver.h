#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AdReport.h"
#include "BattlePicker.h"
#include "ResultPageReport.h"
#include "ScreenAnswers.h"
#include "SongPicker.h"
#include "TutorialReporter.h"
#include "engine/Engine.h"
#include "engine/InputScript.h"
#include "game/songs/SongPackType.h"
#include "viewsystem/PageChangeReporter.h"

namespace Game {
class AutoplayDriver;
class HeardSoundCapture;
class MainGamePlayData;
class RuntimeSongData;
}  // namespace Game

namespace engine {
class SdlAudioOutput;
class SdlWindow;
}  // namespace engine

namespace rider {

class BattleRewards;

// Drives one `rider play`: boots the game scene, starts the chosen song (or lets the first
// launch start the default one), feeds input from the autoplay player or a touch script,
// answers the continue prompt and leaves the result page the way the screens will, and prints
// progress and the result. The result counts what the run itself recorded (Game::RunTally).
class PlayDriver {
  public:
    struct Options {
        std::string songId;                            // empty: the default song
        std::optional<Game::SongPackType> difficulty;  // the same place in another difficulty
        std::string inputPath;                         // empty: autoplay
        bool acceptContinue = true;
        bool skipTutorial = false;  // every lesson marked done before the run
        bool quiet = false;
        bool realTime = false;         // pace the frames to the wall clock
        int maxFrames = 60 * 60 * 20;  // 20 minutes of game time
        std::string wavPath;           // not empty: what the player heard goes to this WAV file
        // Play in a window (frames paced to the clock, sound on the audio device, the mouse and
        // touches play instead of the autoplay player unless an input script is given).
        bool window = false;
        // A picture of the screen at a time of the run's clock (seconds of game time, as the
        // progress lines count it), written as an 8-bit RGBA PNG file.
        struct Shot {
            double time = 0;
            std::string path;
        };
        std::vector<Shot> shots;
        // Not empty: stored under "Camera_Type" before the run, as the remote configuration
        // would (one of StageReport::kCameraTypes).
        std::string cameraType;
        // `rider ui`: only a first launch plays its run (with the autoplay player, stopped after
        // it); Run returns with the game in the lobby and the engine kept (engine()).
        bool lobbyOnly = false;
        // How a locked song chosen with --song is unlocked (by its row's button); none refuses it.
        SongPicker::Unlock unlock = SongPicker::Unlock::None;
        // `rider play --battle`: the next battle stage of this pack and difficulty instead of a
        // song. A first launch plays its own song and says that the battle is left for the next
        // launch (the request is checked before, all the same).
        std::optional<BattlePicker::Request> battle;
        // `rider import FILE`: the Workshop's import of this file instead of a song.
        std::string importFile;
    };

    explicit PlayDriver(Options options);
    ~PlayDriver();
    // Returns the process exit code (see CommandLine).
    int Run();
    // The game's engine, once Run has made it.
    engine::Engine* engine() const { return m_engine.get(); }

    // The hit rate as the result page shows it: "100%" on a full combo, else the rate as a
    // percentage with two decimals.
    static std::string HitRateText(float hitRate, bool isFullCombo);

  private:
    // Finds the game's content and native library; false (said) when the content is missing.
    bool LocateShippedFiles() const;
    // Opens the player's store; false when this run's progress cannot be kept (said once).
    bool OpenStore();
    // The song of --song / --difficulty, or `defaultSong`; null with the reason in `why`.
    Game::RuntimeSongData* ChooseSong(const std::string& defaultSong, std::string& why) const;
    // Opens the WAV file and puts the sound-effect mixer's device in step with the frames;
    // false (with the reason said) when the file cannot be written.
    bool StartRecording();
    // Hands the capture the low-latency mixer that the game opened.
    void AttachEffectsToRecording();
    bool FinishRecording();
    // The sink of the engine's audio device: the WAV capture, the speakers, both or none.
    void ConnectSinks();
    // Opens the window or makes sure a headless context exists when the options need pixels;
    // false (said) when there is no OpenGL or no display.
    bool StartGraphics();
    // Writes the screen's pixels of the frame just stepped to the shot's file; false (said) when
    // the frame was not drawn or the file cannot be written.
    bool WriteShot(const Options::Shot& shot, float gameTime) const;
    // Says (once for the first touch, once for the first-launch pause) that the run waits for a
    // touch of the input script; true when none can come any more.
    bool WaitsForATouchInVain();
    // `rider ui`: steps frames until the lobby shows its page (see the .cpp).
    void SettleInLobby();
    // Claims the welcome gift when the lobby offers it, as a new player does, and says so.
    void ClaimFirstGift();
    // The battle of the options checked against the library (m_battleStage); false with why.
    bool CheckBattle(std::string& why);
    // Presses through the battle page to its start button (see BattlePicker).
    bool PlayBattle(std::string& why, bool& usage);
    // Taps through the battle bar's rewards after the run (once: on the result page, or else
    // back on the page "Battle"); false with why when one does not come.
    bool CollectBattleRewards(std::string& why);
    void Say(const std::string& line) const;
    void AwaitRemoteConfig() const;
    // The one message that this run's progress is not kept, with why and how to fix it.
    void SayNotKept(const std::string& why, bool storeWasRead) const;

    Options m_options;
    std::unique_ptr<engine::Engine> m_engine;
    std::optional<engine::InputScript> m_script;
    std::shared_ptr<Game::AutoplayDriver> m_autoplay;
    std::shared_ptr<Game::HeardSoundCapture> m_capture;
    std::shared_ptr<engine::SdlAudioOutput> m_speakers;
    engine::SdlWindow* m_window = nullptr;  // owned by engine::GraphicsDevice
    bool m_usesGraphics = false;
    bool m_saidWaitingForFirstTouch = false;
    bool m_saidPaused = false;
    TutorialReporter m_tutorial;
    ScreenAnswers m_screenAnswers{m_options.acceptContinue};
    std::unique_ptr<ResultPageReport> m_resultPage;
    bool m_saidStage = false;
    std::optional<BattlePicker::Stage> m_battleStage;
    // Made once the battle run has started, so that it sees every prize the bar shows after.
    std::unique_ptr<BattleRewards> m_battleRewards;
    // "[page] ..." and "[overlay] ..." lines as the pages change.
    ViewSystem::PageChangeReporter m_pages{{"MessageBox"}};
    // One line per ad as its result comes; listens from the ads' installation until the driver
    // goes (before the engine).
    std::unique_ptr<AdReport> m_adReport;
};

}  // namespace rider
