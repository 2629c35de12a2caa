/*
 * Runs the game from boot to lobby and reports what a player would see. Run sets up files,
 * graphics, settings, store, engine and sound in that order, boots the scene, then steps frames:
 * once the lobby is reached it starts a song, an import or a battle, and it leaves the loop when
 * the run has ended and the lobby is back, or when something stops it. Touches come from a script,
 * the window or the autoplay driver. Page reports gather in m_pages and are drained after engine
 * steps so that lines keep their order. The exit code tells a finished run from one that could not
 * run, a usage error and progress that was not kept.
 */
#include "PlayDriver.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "BattleRewards.h"
#include "CommandLine.h"
#include "GifReport.h"
#include "HudReport.h"
#include "ImportCommand.h"
#include "LobbyReport.h"
#include "SkinReport.h"
#include "SplashReport.h"
#include "StageReport.h"
#include "TutorialReporter.h"
#include "audio_binding/NativeLibrary.h"
#include "audio_binding/clip/OboeAudioSource.h"
#include "engine/ApplicationPaths.h"
#include "engine/AudioDevice.h"
#include "engine/DataFolder.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/SdlAudioOutput.h"
#include "engine/Settings.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SdlWindow.h"
#include "engine/services/MainThreadHandoff.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/GameScene.h"
#include "game/audio/AudioController.h"
#include "game/audio/HeardSoundCapture.h"
#include "game/currency/Currency.h"
#include "game/currency/CurrencySystem.h"
#include "game/player/AutoplayDriver.h"
#include "game/player/Player.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/UI_FirstGift.h"
#include "game/services/AdSettings.h"
#include "game/services/ServiceAPI.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongContent.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"
#include "gamesystem/GamePlayController.h"
#include "viewsystem/UIPlayerInput.h"
#include "viewsystem/ViewController.h"

namespace rider {

using Game::MainGamePlayData;
using Game::RuntimeSongData;
using QuillbeamGames::GameSystem::ApplicationController;

namespace {
// Indexed by SongPackType, so the order must match that enum.
const char* kTypeNames[] = {"A", "B", "C", "Last"};

// Hands each rendered block to two sinks (the WAV capture and the speakers).
class BothSinks : public engine::IAudioOutputSink {
  public:
    // Shares ownership of both sinks and calls them without a check, so neither may be null.
    // ConnectSinks builds this only when both exist.
    BothSinks(std::shared_ptr<engine::IAudioOutputSink> first,
              std::shared_ptr<engine::IAudioOutputSink> second)
        : m_first(std::move(first)), m_second(std::move(second)) {}
    void Write(std::span<const float> stereo, int sampleRate) override {
        m_first->Write(stereo, sampleRate);
        m_second->Write(stereo, sampleRate);
    }

  private:
    std::shared_ptr<engine::IAudioOutputSink> m_first, m_second;
};
}  // namespace

PlayDriver::PlayDriver(Options options) : m_options(std::move(options)) {}
PlayDriver::~PlayDriver() = default;

// Used for progress lines, which --quiet drops. Results and errors are printed directly and so
// still appear.
void PlayDriver::Say(const std::string& line) const {
    if (!m_options.quiet) std::printf("%s\n", line.c_str());
}

// Goes to stderr whatever the quiet option says. `storeWasRead` picks the advice: files that were
// found but cannot be written, or a folder that cannot be used at all.
void PlayDriver::SayNotKept(const std::string& why, bool storeWasRead) const {
    const std::string folder = engine::DataFolder::Root().string();
    const std::string fix = storeWasRead
                                ? "Make the data folder " + folder + " and its files writable"
                                : "Make " + folder + " a folder that can be written";
    std::fprintf(stderr,
                 "rider: this run's progress will not be kept: %s. %s, or choose another data "
                 "folder with --data DIR "
                 "or RIDER_DATA_DIR.\n",
                 why.c_str(), fix.c_str());
}

std::string PlayDriver::HitRateText(float hitRate, bool isFullCombo) {
    if (isFullCombo) return "100%";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", 100.0 * static_cast<double>(hitRate));
    return text;
}

bool PlayDriver::LocateShippedFiles() const {
    using engine::ApplicationPaths;
    const auto content = ApplicationPaths::contentRoot();
    // Passing an error code keeps the checks from throwing; a path that cannot be examined counts
    // as no folder.
    std::error_code ec;
    if (!std::filesystem::is_directory(content.path / Game::SongContent::kPackFolder, ec)) {
        const bool folder = std::filesystem::is_directory(content.path, ec);
        std::fprintf(stderr,
                     "rider play: no game content in %s (the content root, from %s): %s. Set %s to "
                     "the folder "
                     "that holds %s/.\n",
                     content.path.string().c_str(), content.from.c_str(),
                     folder ? "it has no PackData folder" : "the folder does not exist",
                     ApplicationPaths::kContentVariable, Game::SongContent::kPackFolder);
        return false;
    }
    // Must come before the game scene is registered, since songs are looked up under this root.
    // The setenv below passes 0 for overwrite, so a folder the user has already set in the
    // environment is kept.
    Game::SongContent::SetBuiltInRoot(content.path);
    // The binding loads the native library from this folder.
    setenv(ApplicationPaths::kNativeVariable, ApplicationPaths::nativeLibraryFolder().path.c_str(),
           0);
    return true;
}

// Returns whether writes will last. False does not stop the run: Run goes on, closes the data
// folder for writing and at the end returns kNotKept.
bool PlayDriver::OpenStore() {
    std::shared_ptr<engine::PreferenceStore> store = engine::PreferenceStore::OpenDataFolderStore();
    engine::PreferenceStore::SetDefault(store);
    if (!store) {
        SayNotKept("the preference store could not be opened", false);
        return false;
    }
    auto kept = store->KeepsWrites();
    if (kept) return true;
    // A store that has a file name was found and read, so the advice is about its permissions and
    // not about the choice of folder.
    SayNotKept(kept.why(), !store->File().empty());
    return false;
}

void PlayDriver::AwaitRemoteConfig() const {
    // The outside services answer on threads of their own. Before the first frame the run waits
    // (a few seconds of real time at most) for the remote configuration to land, so that every
    // run starts from the same values.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!Game::ServiceAPI::RemoteConfigSettled() && std::chrono::steady_clock::now() < until) {
        // Work the service threads have handed over is run here, on the main thread. The loop
        // sleeps only when nothing was waiting, so a burst of answers is handled without delay.
        if (engine::MainThreadHandoff::RunPending() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!Game::ServiceAPI::RemoteConfigSettled())
        Say("rider: the remote configuration has not answered; the run starts without it");
}

// Tells whether the run is stuck for good: it needs a touch, none is down and the script has no
// more events. While the script still has events it only says, once for each kind of wait, what
// the run is waiting for.
bool PlayDriver::WaitsForATouchInVain() {
    if (!m_script || !MainGamePlayData::isGameReady) return false;
    ApplicationController* app = ApplicationController::Instance;
    if (!app) return false;
    auto* controller = app->GetGamePlayController();
    const bool beforeFirstTouch = !Game::Player::isTutorialClosed();
    // On the first launch the run pauses while no finger is down, until the next touch.
    const bool paused = controller && controller->IsPause() && !controller->IsContinueing();
    if (!app->IsInGame() || engine::Input::touchCount() > 0 || !(beforeFirstTouch || paused))
        return false;
    // The reference selects the flag that belongs to this kind of wait, so the first-touch message
    // does not use up the pause message.
    bool& said = beforeFirstTouch ? m_saidWaitingForFirstTouch : m_saidPaused;
    if (!said) {
        said = true;
        Say(beforeFirstTouch
                ? "rider: the run waits for the first touch of the input script"
                : "rider: the run is paused until the input script touches the screen again");
    }
    return m_script->Finished();
}

// Finds the song by its id, then switches to the wanted difficulty if it differs. On failure it
// returns null with the reason in `why`.
RuntimeSongData* PlayDriver::ChooseSong(const std::string& defaultSong, std::string& why) const {
    MainGamePlayData* run = Game::GameScene::RunData();
    Game::SongSaveDataManager* library = run ? run->songsaveDataManager : nullptr;
    if (!library) {
        why = "the song library did not start";
        return nullptr;
    }
    std::string id = m_options.songId.empty() ? defaultSong : m_options.songId;
    RuntimeSongData* song = library->GetSongData(id);
    if (!song) {
        why = "no song has the id '" + id + "'";
        return nullptr;
    }
    // The same position is looked up in the pack's group of the other difficulty: a song at index
    // 2 in group A leads to index 2 in group C. If that group is shorter, nothing is found and the
    // message counts from one, "no song 3".
    if (m_options.difficulty && *m_options.difficulty != song->songPackType) {
        Game::RuntimePackData* pack = song->runtimeParantPack;
        int index = song->indexInPack();
        RuntimeSongData* other = nullptr;
        if (pack) {
            for (auto& group : pack->songDatas) {
                if (group->type == *m_options.difficulty &&
                    index < static_cast<int>(group->songDatas.size())) {
                    other = group->songDatas[static_cast<size_t>(index)];
                }
            }
        }
        if (!other) {
            why = "the pack of '" + id + "' has no song " + std::to_string(index + 1) +
                  " of difficulty " + kTypeNames[static_cast<int>(*m_options.difficulty)];
            return nullptr;
        }
        song = other;
    }
    return song;
}

// Opens the WAV file first, because only that failure stops the run. If the effects device cannot
// be pumped by hand, there is a warning and the recording goes on without hit sounds.
bool PlayDriver::StartRecording() {
    m_capture = std::make_shared<Game::HeardSoundCapture>();
    std::string why;
    if (!m_capture->OpenWav(m_options.wavPath, m_engine->Audio().outputSampleRate(), why)) {
        std::fprintf(stderr, "rider play: %s\n", why.c_str());
        // Dropping the capture makes FinishRecording and AttachEffectsToRecording do nothing
        // later.
        m_capture.reset();
        return false;
    }
    // Before the game opens its low-latency mixer, so that its device runs only when pumped.
    // Without the library at all the game itself says that sound effects are off.
    if (!Game::HeardSoundCapture::UseManualEffectsDevice(why) &&
        Oboe::NativeLibrary::Shared().IsLoaded()) {
        std::fprintf(stderr, "rider play: the WAV file will not hold the hit sounds: %s\n",
                     why.c_str());
    }
    ConnectSinks();
    return true;
}

// Works out the engine's sink from what exists now: both, one, or none as a null sink. It has to
// be called again whenever m_capture or m_speakers changes, or the engine keeps feeding the old
// one.
void PlayDriver::ConnectSinks() {
    std::shared_ptr<engine::IAudioOutputSink> sink;
    if (m_capture && m_speakers) {
        sink = std::make_shared<BothSinks>(m_capture, m_speakers);
    } else if (m_capture) {
        sink = m_capture;
    } else {
        sink = m_speakers;
    }
    m_engine->Audio().SetSink(std::move(sink));
}

// Does nothing for a run with neither window nor shots, so a headless run needs no OpenGL. With a
// window, the device is built on that window; with shots alone, Ensure has to provide one.
bool PlayDriver::StartGraphics() {
    using engine::GraphicsDevice;
    if (!m_options.window && m_options.shots.empty()) return true;
    // Set before the first attempt, so that Run's guard shuts the device down even when the setup
    // fails halfway.
    m_usesGraphics = true;
    const char* needs = m_options.window ? "--window" : "--shot";
    if (m_options.window) {
        auto window = engine::SdlWindow::Open("rider");
        if (!window) {
            std::fprintf(stderr, "rider play: cannot open the window: %s; %s\n",
                         window.why().c_str(),
                         window.kind() == engine::ErrorKind::NotFound
                             ? "set DISPLAY or run without --window"
                             : "run without --window to play headless");
            return false;
        }
        // Ownership moves to the graphics device on the next line, so the plain pointer is taken
        // first. It is reset if the installation fails, because the window then has no known
        // owner.
        m_window = window->get();
        if (auto installed = GraphicsDevice::Install(std::move(*window)); !installed) {
            m_window = nullptr;
            std::fprintf(stderr, "rider play: the window's OpenGL cannot be used: %s\n",
                         installed.why().c_str());
            return false;
        }
    }
    if (auto ready = GraphicsDevice::Ensure(); !ready) {
        std::fprintf(stderr, "rider play: %s needs OpenGL, and there is none: %s\n", needs,
                     ready.why().c_str());
        return false;
    }
    return true;
}

// Encodes the current screen and writes it to the shot's path. It relies on the caller having
// requested the screen before the step and having checked that a frame was drawn.
bool PlayDriver::WriteShot(const Options::Shot& shot, float gameTime) const {
    using engine::ScreenPixels;
    const int w = ScreenPixels::width(), h = ScreenPixels::height();
    char at[64];
    std::snprintf(at, sizeof at, " at %.2f s", static_cast<double>(gameTime));
    const std::vector<uint8_t> png = ScreenPixels::EncodeToPNG();
    if (png.empty()) {
        std::fprintf(stderr, "rider play: shot %s%s: the screen's picture cannot be encoded\n",
                     shot.path.c_str(), at);
        return false;
    }
    std::ofstream file(shot.path, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffered bytes, so a full disk may show only here. That is why the
    // stream is tested after the close.
    if (file) file.close();
    if (!file) {
        std::fprintf(stderr, "rider play: shot %s%s: the file cannot be written: %s\n",
                     shot.path.c_str(), at, std::strerror(errno));
        return false;
    }
    Say("rider: wrote shot " + shot.path + " (" + std::to_string(w) + "x" + std::to_string(h) +
        ")" + at);
    return true;
}

// Links the game's low-latency effects to the recording. It needs the audio controller, which
// exists only after the scene has booted, and quietly does nothing if there is no recording or no
// working effects source.
void PlayDriver::AttachEffectsToRecording() {
    auto* app = ApplicationController::Instance;
    auto* audio = app ? app->GetComponentLifeCycle<Game::AudioController>() : nullptr;
    if (!m_capture || !audio || !audio->oboeSource || !audio->oboeSource->Functional()) return;
    m_capture->SetEffectsSource(audio->oboeSource->Instance(),
                                static_cast<int>(audio->oboeSource->Frequency()));
}

// Ends a recording if there is one, so further calls are harmless and return true. False means the
// WAV file is incomplete.
bool PlayDriver::FinishRecording() {
    if (!m_capture) return true;
    // Taking the capture out of the member before reconnecting removes it from the engine's sink,
    // so no more blocks arrive while the file is being closed.
    auto capture = std::move(m_capture);
    ConnectSinks();
    const int64_t frames = capture->wavFrames();
    const bool ok = capture->CloseWav();
    capture.reset();
    Game::HeardSoundCapture::UseDefaultEffectsDevice();
    if (!ok) {
        std::fprintf(stderr, "rider play: the WAV file '%s' could not be written completely\n",
                     m_options.wavPath.c_str());
        return false;
    }
    char line[160];
    // Frames divided by the sample rate give seconds: 480000 frames at 48000 Hz print as 10.0 s.
    std::snprintf(line, sizeof line, "rider: wrote %.1f s of sound to ",
                  static_cast<double>(frames) / m_engine->Audio().outputSampleRate());
    Say(line + m_options.wavPath);
    return true;
}

void PlayDriver::SettleInLobby() {
    // The lobby has settled when its routine has left the loading overlay and the page change
    // to the lobby's page has ended (the result page or the loading background never count).
    // Without a page controller there is nothing to wait for; at most 10 s of frames.
    for (int frame = 0; frame < 600; ++frame) {
        auto* c = ViewSystem::ViewController::Instance.Get();
        if (!c) return;
        // During a page change there may be no current page. The empty name then keeps the loop
        // waiting.
        const std::string page = c->currentViewPage ? c->currentViewPage->name : std::string();
        if (!c->IsPageTransition() && !c->IsOverPageLive("LazyLoading", true) && !page.empty() &&
            page != "Result" && page != "SolidBG_FullPage")
            return;
        m_engine->Step(1.0f / 60.0f);
        // Drained after each step so that page messages appear while the lobby settles and ahead
        // of whatever the caller says next.
        for (const auto& line : m_pages.Take()) Say(line);
    }
}

// Answers the gift overlay by tapping its claim button as a player would. It returns at once when
// the overlay is not showing, so callers can use it without checking.
void PlayDriver::ClaimFirstGift() {
    auto* c = ViewSystem::ViewController::Instance.Get();
    if (!c || !c->IsOverPageLive(Game::UI_FirstGift::kPage, true)) return;
    auto* run = Game::GameScene::RunData();
    auto* coins = run && run->currencySystem
                      ? run->currencySystem->GetCurrency(Game::Currency::Type::Coin)
                      : nullptr;
    // The balance is taken before the tap, so the difference afterwards is what the claim added. A
    // missing coin entry counts as 0 both times.
    const int before = coins ? coins->amount : 0;
    ViewSystem::UIPlayerInput hands(*m_engine);
    // Up to 2 s for the overlay to come in and for the tap to close it.
    bool tapped = false;
    for (int frame = 0; frame < 120 && c->IsOverPageLive(Game::UI_FirstGift::kPage, true);
         ++frame) {
        auto* claim = ViewSystem::UIPlayerInput::Find(Game::UI_FirstGift::kPage,
                                                      Game::UI_FirstGift::kPage, "Panel/Claim");
        // One tap is made, and only when no gesture is under way and the button can be pressed.
        // After it the loop goes on stepping until the overlay is gone, so the tap and its effects
        // have frames to play out.
        if (!tapped && !hands.Busy() && claim &&
            ViewSystem::UIPlayerInput::WhyNotPressable(*claim).empty())
            tapped = hands.TapAt(*claim);
        m_engine->Step(1.0f / 60.0f);
        for (const auto& line : m_pages.Take()) Say(line);
    }
    if (!tapped) return;
    const int after = coins ? coins->amount : 0;
    Say("rider: first gift claimed: +" + std::to_string(after - before) + " coins, balance " +
        std::to_string(after));
}

// Needs m_options.battle to be set, as it is dereferenced without a check. It only looks the stage
// up and presses nothing, which lets Run refuse a bad request before touching the lobby.
bool PlayDriver::CheckBattle(std::string& why) {
    auto* library =
        Game::GameScene::RunData() ? Game::GameScene::RunData()->songsaveDataManager : nullptr;
    m_battleStage = library ? BattlePicker::Check(*m_options.battle, *library, why) : std::nullopt;
    if (!library) why = "the song library did not start";
    return m_battleStage.has_value();
}

// Presses through the lobby to the battle stage. On failure `why` holds the reason and `usage`
// tells Run which exit code to return.
bool PlayDriver::PlayBattle(std::string& why, bool& usage) {
    BattlePicker picker(
        *m_engine, *m_options.battle, [this](const std::string& line) { Say(line); },
        [this] {
            for (const auto& page : m_pages.Take()) Say(page);
        });
    if (!picker.Play(why, usage)) return false;
    // The picker's own stage replaces the one found by CheckBattle, and the reward report is built
    // from it.
    m_battleStage = picker.stage();
    // The stage's line is part of the result, said also when quiet.
    m_battleRewards =
        std::make_unique<BattleRewards>(*m_engine, *m_battleStage, [this](const std::string& line) {
            // Page lines that are still waiting are said first, so that the reward line follows
            // the pages that led to it.
            for (const auto& page : m_pages.Take()) Say(page);
            std::printf("%s\n", line.c_str());
        });
    return true;
}

// Succeeds trivially when no battle was played. Run calls it on each frame of the result page and
// once more in the lobby, so it is not a one-time step.
bool PlayDriver::CollectBattleRewards(std::string& why) {
    if (!m_battleRewards) return true;
    const bool collected = m_battleRewards->Collect(why);
    for (const auto& page : m_pages.Take()) Say(page);
    return collected;
}

// Carries out the whole session and returns the exit code. Setup problems return early; problems
// during play leave the frame loop through a flag or a message, so that the shared cleanup after
// the loop still runs.
int PlayDriver::Run() {
    if (!LocateShippedFiles()) return CommandLine::kCannotRun;
    if (!m_options.inputPath.empty()) {
        try {
            m_script = engine::InputScript::Load(m_options.inputPath);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "rider play: %s\n", e.what());
            return CommandLine::kUsage;
        }
        // A script without events could not even make the first touch, so it is refused as a usage
        // error before the game starts.
        if (m_script->events().empty()) {
            std::fprintf(stderr, "rider play: input script '%s' has no touch events\n",
                         m_options.inputPath.c_str());
            return CommandLine::kUsage;
        }
    }
    // The window and the device are dropped with the run, whatever way it ends.
    struct GraphicsEnd {
        // Holds a reference, so the flag is read when Run returns and not here, before
        // StartGraphics has set it.
        const bool& used;
        ~GraphicsEnd() {
            if (used) engine::GraphicsDevice::Shutdown();
        }
    } graphicsEnd{m_usesGraphics};
    if (!StartGraphics()) return CommandLine::kCannotRun;
    // Read before anything starts, so that bad ad settings stop the run at once.
    auto ads = Game::AdSettings::Load(engine::ApplicationPaths::contentRoot().path /
                                      Game::AdSettings::kContentPath);
    if (!ads) {
        std::fprintf(stderr, "rider play: %s\n", ads.error().message.c_str());
        return CommandLine::kCannotRun;  // the content's own defaults
    }
    // The content's ad settings are the base and the user's settings are laid over them. The two
    // failures give different exit codes because different people can mend them.
    ads = Game::AdSettings::FromSettings(engine::Settings::Current(), std::move(*ads));
    if (!ads) {
        std::fprintf(stderr, "rider play: %s\n", ads.error().message.c_str());
        return CommandLine::kUsage;  // the settings file's entries, like a bad settings file
    }
    const bool kept = OpenStore();
    // The player was told: the run's services keep nothing in the folder either.
    engine::DataFolder::SetWritable(kept);
    m_engine = std::make_unique<engine::Engine>();
    if (m_options.window) {
        m_speakers = engine::SdlAudioOutput::Open(m_engine->Audio().outputSampleRate(),
                                                  m_engine->Audio().bufferLength());
        ConnectSinks();
        // The window's events come in at the start of each frame; its mouse and touches play
        // unless an input script does.
        m_window->SetTouchInput(!m_script);
        m_engine->AddInputDriver([this] {
            // m_window is a plain pointer to an object the graphics device owns. Comparing it with
            // the current context first avoids using a window the device no longer has.
            if (m_window && engine::GraphicsDevice::context() == m_window) m_window->PumpEvents();
        });
    }
    if (!m_options.wavPath.empty() && !StartRecording()) return CommandLine::kUsage;
    Game::GameSceneSettings settings;
    settings.withScreens = true;
    Game::GameScene::Register(*m_engine, settings);
    if (m_script)
        m_engine->AddInputDriver([this] {
            // Script times count from the game scene's start, after the splash.
            if (auto start = SplashReport::GameSceneStart())
                m_script->Play(m_engine->unscaledTime() - *start);
        });
    // Subscribed before the boot, so that an early answer is not missed, and removed after the
    // wait, so later changes are not announced.
    auto remoteToken = Game::ServiceAPI::OnRemoteConfigApplied.Add(
        [this](const std::vector<std::pair<std::string, std::string>>& values) {
            std::string line = "rider: remote configuration applied:";
            for (const auto& [key, value] : values) line += " " + key + "=" + value;
            Say(line);
        });
    m_adReport = std::make_unique<AdReport>([this] { return m_engine->unscaledTime(); },
                                            [this](const std::string& line) { Say(line); });
    // The game starts at the splash, which loads the game scene beside it.
    SplashReport::Boot(
        *m_engine, [this](const std::string& line) { Say(line); },
        [this] {
            for (const auto& line : m_pages.Take()) Say(line);
        });
    AwaitRemoteConfig();
    Game::ServiceAPI::OnRemoteConfigApplied.Remove(remoteToken);
    // Over what the remote configuration stored.
    if (!m_options.cameraType.empty()) StageReport::StoreCameraType(m_options.cameraType);
    // Both pointers are set by the boot, so they are fetched only now; a null one or an app that
    // is not initialised means the game failed to start.
    ApplicationController* app = ApplicationController::Instance;
    MainGamePlayData* run = Game::GameScene::RunData();
    if (!app || !app->IsInit() || !run) {
        std::fprintf(stderr, "rider play: the game did not start\n");
        return CommandLine::kCannotRun;
    }
    AttachEffectsToRecording();
    if (m_options.skipTutorial) TutorialReporter::MarkAllDone();
    // The autoplay driver plays only when no one else can: a script or a window supplies the
    // touches otherwise.
    if (!m_script && !m_options.window) {
        m_autoplay = Game::AutoplayDriver::Install(*m_engine, *run);
    }
    // Read once and kept, because the branches below need to know how the program was launched,
    // whatever the run changes later.
    const bool firstLaunch = run->IsFirstTime();
    // A song chosen on the command line replaces the first launch's default song.
    const bool chosen = !m_options.songId.empty() || m_options.difficulty.has_value() ||
                        !m_options.importFile.empty();
    const std::string defaultSong = run->defaultSongID;
    // With an empty default the lobby does not start a song by itself, which leaves the chosen one
    // to be started below. The saved id is put back after the loop if the field is still empty.
    if (firstLaunch && chosen) run->defaultSongID.clear();
    Say(std::string("rider: data folder ") + engine::DataFolder::Root().string() +
        (firstLaunch ? " (first launch)" : "") + (kept ? "" : " (progress not kept)"));

    bool started = false, ended = false;
    float nextReport = 5.0f;
    // The handler writes to a local through a reference, so it must be removed on each way out of
    // this function after this point. A new early return needs the same removal.
    auto endToken = MainGamePlayData::OnRunEnded.Add([&] { ended = true; });
    RuntimeSongData* song = nullptr;

    // Shots in the order of their times; the next one waits at `nextShot`.
    std::vector<Options::Shot> shots = m_options.shots;
    // The stable sort keeps shots with equal times in the order they were asked for.
    std::stable_sort(shots.begin(), shots.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    size_t nextShot = 0;
    bool shotFailed = false;

    int frame = 0;
    bool inVain = false, closed = false, quit = false;
    std::string unpressed;  // why a press the run waits on could not be made
    const bool paced = m_options.realTime || m_options.window;
    const auto wallStart = std::chrono::steady_clock::now();
    for (; frame < m_options.maxFrames; ++frame) {
        if (paced) {
            // Each frame's due time is measured from the start, so small delays do not add up:
            // frame 90 is due at 1500000 microseconds. The 64-bit cast is needed, as the product
            // would overflow 32 bits after 2147 frames, about 36 seconds.
            std::this_thread::sleep_until(
                wallStart + std::chrono::microseconds(static_cast<int64_t>(frame) * 1000000 / 60));
        }
        // The frame whose step takes the run's clock to a shot's time is drawn and read back.
        const bool shotFrame = started && nextShot < shots.size() &&
                               shots[nextShot].time <= run->gameTimeCounter + 1.0 / 60.0 + 1e-6;
        // The count is compared after the step, because a request alone does not prove that a
        // frame was drawn.
        const int drawnBefore = engine::RenderPipeline::framesDrawn();
        if (shotFrame) engine::RenderPipeline::RequestScreen();
        m_engine->Step(1.0f / 60.0f);
        if (shotFrame) {
            const bool drawn = engine::RenderPipeline::framesDrawn() != drawnBefore;
            // One frame can serve several shots that fall due together. The forecast above has a
            // little slack, so the clock may still be just short of the time; the shot then stays
            // in line for the next frame.
            while (nextShot < shots.size() && shots[nextShot].time <= run->gameTimeCounter) {
                const auto& shot = shots[nextShot++];
                if (!drawn) {
                    std::fprintf(stderr, "rider play: shot %s at %.2f s: the frame was not drawn\n",
                                 shot.path.c_str(), static_cast<double>(run->gameTimeCounter));
                    shotFailed = true;
                } else if (!WriteShot(shot, run->gameTimeCounter)) {
                    shotFailed = true;
                }
            }
        }
        for (const auto& line : m_pages.Take()) Say(line);
        if (m_window && m_window->quitRequested()) {
            closed = true;
            break;
        }
        if (m_engine->IsQuitting()) {  // the game quit (the exit question's "Confirm")
            quit = true;
            break;
        }
        auto* library = run->songsaveDataManager;
        // Entered once for a normal start, when the library is ready and the lobby is showing.
        // Each way through it either sets `started` or returns.
        if (!started && library && library->IsInit &&
            app->CurrentApplicationState() == ApplicationController::ApplicationState::Lobby) {
            // On a first launch this branch is passed over, so the game's opening song is played
            // before the lobby is handed over.
            if (m_options.lobbyOnly && !firstLaunch) {  // `rider ui` on a later launch: no run
                MainGamePlayData::OnRunEnded.Remove(endToken);
                if (m_autoplay) m_autoplay->Stop();  // the lobby is the script's
                SettleInLobby();
                ClaimFirstGift();
                Say(LobbyReport::Line(*run));
                return kept ? CommandLine::kOk : CommandLine::kNotKept;
            }
            std::string why;
            if (!m_options.importFile.empty()) {  // the Workshop's import starts the run
                if (!firstLaunch) {
                    // A player reaches the workshop once the lobby's first gift is answered (the
                    // autoplay player's hand is off the screen meanwhile; a new one takes the run).
                    if (m_autoplay) m_autoplay->Stop();
                    SettleInLobby();
                    ClaimFirstGift();
                    // A non-null m_autoplay records that autoplay was in use, even though it has
                    // been stopped; only then is a new driver installed.
                    if (m_autoplay) m_autoplay = Game::AutoplayDriver::Install(*m_engine, *run);
                }
                song = ImportCommand::Play(*m_engine, *run, m_options.importFile,
                                           m_options.difficulty.value_or(Game::SongPackType::A),
                                           why, [this](const std::string& line) { Say(line); });
                if (!song) {
                    MainGamePlayData::OnRunEnded.Remove(endToken);
                    std::fprintf(stderr, "rider import: %s\n", why.c_str());
                    return CommandLine::kCannotRun;
                }
                started = true;
                Say("rider: playing " + song->id + " \"" + song->title + "\" (own, " +
                    std::to_string(static_cast<int>(song->bpm)) + " BPM)");
                // The rest of this frame's work is skipped; the checks on the running song begin
                // with the next frame.
                continue;
            }
            // A battle is checked before anything is pressed, also on a first launch (whose own
            // song comes first). The default song stays cleared while the lobby could still
            // start it by itself.
            if (m_options.battle && !CheckBattle(why)) {
                song = nullptr;
            } else {
                // On a first launch a battle request still plays the default song, and a note at
                // the end says that the battle was not started.
                song = m_options.battle && !firstLaunch ? m_battleStage->song
                                                        : ChooseSong(defaultSong, why);
            }
            if (!song) {
                MainGamePlayData::OnRunEnded.Remove(endToken);
                std::fprintf(stderr, "rider play: %s\n", why.c_str());
                return CommandLine::kUsage;
            }
            started = true;
            // On the first launch the lobby starts the default song by itself; a song chosen on
            // the command line is started by its row's button, as a player does.
            if (firstLaunch && !chosen) {
                // The lobby may already have started the song during the step. The run is started
                // here only if it has not, so it does not start twice.
                if (!app->IsInGame()) run->StartBattle(song, false);
            } else if (!app->IsInGame()) {
                // The autoplay player's hand is off the screen in the lobby; a new one takes the
                // run, whose first touch opens it.
                if (m_autoplay) m_autoplay->Stop();
                SettleInLobby();
                ClaimFirstGift();
                SongPicker picker(*m_engine, m_options.unlock);
                bool usage = false;
                const bool picked =
                    m_options.battle ? PlayBattle(why, usage) : picker.Play(*song, why, usage);
                // Installed before the result is looked at, so the new driver is ready for the
                // run's first touch as soon as the pick has succeeded.
                if (m_autoplay) m_autoplay = Game::AutoplayDriver::Install(*m_engine, *run);
                if (!picked) {
                    MainGamePlayData::OnRunEnded.Remove(endToken);
                    std::fprintf(stderr, "rider play: %s\n", why.c_str());
                    return usage ? CommandLine::kUsage : CommandLine::kCannotRun;
                }
                for (const auto& line : m_pages.Take()) Say(line);
                if (!m_options.battle) Say("rider: pressed " + picker.where());
            }
            Say("rider: playing " + song->id + " \"" + song->title + "\" (" +
                kTypeNames[static_cast<int>(song->songPackType)] + ", " +
                std::to_string(static_cast<int>(song->bpm)) + " BPM)");
        }
        // The reports and answers below concern a run in progress, so frames spent before the
        // lobby is ready stop here.
        if (!started) continue;
        if (auto line = m_tutorial.Next(run->tutorialManager)) Say(*line);
        if (WaitsForATouchInVain()) {
            inVain = true;
            break;
        }
        // Said once, and not before the game is ready.
        if (!m_saidStage && MainGamePlayData::isGameReady) {
            m_saidStage = true;
            Say(StageReport::StartLine(*run));
            Say(SkinReport::WornLine());
        }
        // Reports come at 5, 10, 15 seconds of the run's clock. The limit grows by 5 and is not
        // reset from the clock, so a late report does not shift the later ones.
        if (run->gameTimeCounter >= nextReport) {
            Say(HudReport::ProgressLine(*run) + StageReport::ProgressSuffix(*run));
            nextReport += 5.0f;
        }
        // Lets the driver respond to screens that hold up the run. An error means that a needed
        // press could not be made, so waiting longer would not help.
        const auto answer = m_screenAnswers.Answer(*m_engine, m_pages);
        if (answer.error) {
            unpressed = *answer.error;
            break;
        }
        // Holds for each frame of the result page until the run marks the page as ended. The
        // report object is created on the first of them and then stepped along with the page.
        if (app->CurrentGameState() == ApplicationController::GameState::Result &&
            !run->resultPageEnd) {
            if (m_autoplay) m_autoplay->Stop();  // the player's hands are on the page now
            // The battle bar shows the passed stage's rewards over the result page first.
            if (std::string why; !CollectBattleRewards(why)) {
                unpressed = why;
                break;
            }
            if (!m_resultPage) m_resultPage = std::make_unique<ResultPageReport>(*m_engine);
            m_resultPage->Step(*run);
        }
        // Both conditions are needed: `ended` is set when the run is over, but the result page
        // still has to lead back to the lobby.
        if (ended &&
            app->CurrentApplicationState() == ApplicationController::ApplicationState::Lobby)
            break;
    }
    MainGamePlayData::OnRunEnded.Remove(endToken);
    if (run->defaultSongID.empty()) run->defaultSongID = defaultSong;
    if (m_options.lobbyOnly && m_autoplay) m_autoplay->Stop();  // the lobby is the script's
    // Saved before the exits below, so that a run which was cut short also has its preferences
    // written out.
    EntityToPrefs::PrefsProvider::Save();
    // Where the run clock stood, for messages: it reads below 0 until the run's first note time.
    char when[64];
    if (run->gameTimeCounter < 0) {
        std::snprintf(when, sizeof when, "before the run's clock started");
    } else {
        std::snprintf(when, sizeof when, "at %.2f s", static_cast<double>(run->gameTimeCounter));
    }
    // Shots still in line were set for a time the run did not reach. Each one is named, and the
    // exit code will show the failure.
    for (; nextShot < shots.size(); ++nextShot) {
        std::fprintf(stderr, "rider play: shot %s at %g s was not taken: the run %s %s\n",
                     shots[nextShot].path.c_str(), shots[nextShot].time,
                     ended ? "ended" : "stopped", when);
        shotFailed = true;
    }
    // From here the ways of stopping are told apart. The recording is closed before the message,
    // so the sound heard up to this point is kept in the file.
    if (quit) {
        FinishRecording();
        std::fprintf(stderr, "rider play: the game quit %s: the run did not end\n", when);
        return CommandLine::kCannotRun;
    }
    if (!unpressed.empty()) {
        FinishRecording();
        std::fprintf(stderr, "rider play: %s %s: the run did not end\n", unpressed.c_str(), when);
        return CommandLine::kCannotRun;
    }
    if (closed) {
        FinishRecording();
        std::fprintf(stderr, "rider play: the window was closed %s: the run did not end\n", when);
        return CommandLine::kCannotRun;
    }
    if (inVain) {
        std::fprintf(
            stderr,
            "rider play: the input script ended while the run waits for a touch; nothing more will "
            "happen (hold a finger down, e.g. \"0 down 0 0.5 0.5\")\n");
        return CommandLine::kCannotRun;
    }
    // Closed before the result is printed: a recording that was asked for and is incomplete counts
    // as a failed run.
    if (!FinishRecording()) return CommandLine::kCannotRun;
    // The loop ran out of frames. At 60 frames per second of game time, a limit of 3600 would be
    // one minute.
    if (!ended) {
        std::fprintf(stderr, "rider play: the run did not end within %d frames\n",
                     m_options.maxFrames);
        return CommandLine::kCannotRun;
    }
    const auto& r = run->LastGameResultInfo;
    const Game::RunTally& t = r.tally;
    // Printed directly and not through Say, so the result also appears in quiet mode.
    std::printf(
        "rider: result %s: score %d, hit rate %s, %s, best combo %d, Perfect %d, Good %d, OK %d, "
        "Miss %d, "
        "hearts lost %d, continues %d accepted, %d declined, coins %d%s\n",
        song ? song->id.c_str() : "?", r.score, HitRateText(r.hitRate, r.isFullCombo).c_str(),
        r.isFullCombo ? "full combo" : "no full combo", t.maxCombo, t.perfect, t.good, t.ok, t.miss,
        t.heartsLost, t.continuesAccepted, t.continuesDeclined, r.currency.amount,
        MainGamePlayData::isLastGameHighScore ? " (new best)" : "");
    std::printf("%s\n", GifReport::Line(*m_engine).c_str());
    if (m_resultPage) {
        // What the result page showed is printed before its failure is checked, so the lines
        // gathered up to the failure are not lost.
        for (const auto& line : m_resultPage->Lines()) std::printf("%s\n", line.c_str());
        if (!m_resultPage->failure().empty()) {
            std::fprintf(stderr, "rider play: %s\n", m_resultPage->failure().c_str());
            return CommandLine::kCannotRun;
        }
    }
    // The run ends where the result page leads: the lobby, on the page the last run decides.
    SettleInLobby();
    ClaimFirstGift();
    // Collected again here, after the lobby has settled, for what the result page did not cover;
    // without a battle this does nothing.
    if (std::string why; !CollectBattleRewards(why)) {
        std::fprintf(stderr, "rider play: %s\n", why.c_str());
        return CommandLine::kCannotRun;
    }
    std::printf("%s\n", LobbyReport::Line(*run).c_str());
    if (m_options.battle && firstLaunch) {
        std::printf(
            "rider: a first launch plays its own song first: the battle was not started; run "
            "`rider play --battle` again for it\n");
    }
    // A shot that was asked for and not written is a failure of the run as asked.
    if (shotFailed) return CommandLine::kCannotRun;
    if (!kept) return CommandLine::kNotKept;
    // A write that failed during the run.
    auto store = engine::PreferenceStore::Default();
    // The store could be written at the start, since `kept` was true to get here. It is asked
    // again because the disk or the folder can fail while the run is going on.
    if (auto kept = store->KeepsWrites(); !kept) {
        SayNotKept(kept.why(), true);
        return CommandLine::kNotKept;
    }
    return CommandLine::kOk;
}

}  // namespace rider
