#pragma once
#include <any>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Block.h"
#include "engine/Event.h"
#include "engine/Vector.h"
#include "game/notes/NoteBehaviourBase.h"
#include "game/run/GameResultInfo.h"
#include "gamesystem/AssetGamePlayData.h"

namespace engine {
class AudioClip;
}
namespace QuillbeamGames {
class PoolableObject;
}
namespace QuillbeamGames::GameSystem {
class ApplicationController;
class GamePlayController;
}  // namespace QuillbeamGames::GameSystem

namespace Game {

class AudioController;
class CurrencySystem;
class EnvironmentController;
class GifManager;
class NoteAgent;
class Player;
class LevelManager;
class RuntimeSongData;
class SceneObjectStateManager;
class SongSaveDataManager;
class TutorialManager;

// The run data of the game: one data asset, the only entry of the application controller's
// run-data list. It runs a song from the lobby through the lead-in, the notes and the soda ring
// to the result, keeps the run's clock, score, combo and hearts, and holds the note templates.
// Every member keeps its value between runs unless a hook resets it. Main thread only.
class MainGamePlayData : public QuillbeamGames::GameSystem::AssetGamePlayData {
  public:
    using NoteRating = NoteBehaviourBase::NoteRating;

    static constexpr float preWaitingTime = -3.0f;
    static constexpr int sodaCount = 12;
    static constexpr float preSodaPendingTime = 1.5f;
    static constexpr float sodaInterval = 0.2f;
    static constexpr int heartCountMax = 4;
    static constexpr const char* firstTimeFlag = "firstTime";
    static constexpr const char* PP_IsFirstDie = "IsFirstDie";
    // The clock value from the run entry until the lead-in starts.
    static constexpr float kClockBeforeLeadIn = -9999.0f;
    // The run's GIF starts at a random run-clock moment between these (seconds).
    static constexpr float kGifStartEarliest = 35.0f;
    static constexpr float kGifStartLatest = 55.0f;

    MainGamePlayData();

    // Editor settings.
    QuillbeamGames::PoolableObject* noteObjectTemplate = nullptr;
    QuillbeamGames::PoolableObject* noteObjectTemplate_tap = nullptr;
    QuillbeamGames::PoolableObject* sodaObjectTemplate = nullptr;
    QuillbeamGames::PoolableObject* pathRoadTemplate = nullptr;
    std::string defaultSongID;
    std::shared_ptr<engine::AudioClip> continueSfx;
    // The first-death box's picture: a sprite's resource id.
    std::string tut_die_img = "UI/tut_die_img";
    std::shared_ptr<engine::AudioClip> crowdSfx;
    std::shared_ptr<engine::AudioClip> fullComboSfx;
    // Colour of the rating word in the combo text, by NoteRating.
    std::vector<engine::Color> noteRateColor;

    // Injected (the run controller and the application controller are the base's properties
    // gamePlayController() and applicationController(), marked in this class's registration).
    AudioController* audioController = nullptr;
    SongSaveDataManager* songsaveDataManager = nullptr;
    Player* player = nullptr;
    CurrencySystem* currencySystem = nullptr;
    LevelManager* levelManager = nullptr;
    TutorialManager* tutorialManager = nullptr;
    EnvironmentController* environmentController = nullptr;
    SceneObjectStateManager* sceneObjectStateManager = nullptr;
    GifManager* gifManager = nullptr;

    // Run state.
    float gameTimeCounter = kClockBeforeLeadIn;
    float note_minShowTime = 1.0f;
    engine::Vector2 nodeTimeRange;
    std::vector<std::shared_ptr<NoteAgent>> allLevelNoteAgent;
    int fullComboCount = 0;
    float gameEndingTime = std::numeric_limits<float>::infinity();
    float score = 0, score_Full = 0, lastScore = 0;
    int comboCount = 0, hitCount = 0, heartCount = heartCountMax, lastComboRatio = 0;
    int accumlateCurrencyAmount = 0;
    // Hits of notes that count for the combo: the full-combo test compares this, not hitCount
    // (which path notes that do not count also raise), with fullComboCount.
    int countedHitCount = 0;
    // The run's judgements as they were made (ratings, misses, hearts lost, continue answers).
    RunTally tally;
    NormalNoteData killNote;
    GameResultInfo LastGameResultInfo;
    bool resultPageEnd = true;
    // How many result routines have started: the result page pays each result once.
    int64_t resultCount = 0;
    bool isDirectToGameWhileEnterLobby = false;
    bool IsLastPlayBattle = false;
    bool IsLastPlayCustom = false;
    bool isShowSongPackCompleteNeedToShow = false;
    bool _isContinueAvailable = true;
    bool isQuit = false;
    // The combo text last shown (what the HUD's combo label says).
    std::string comboText;

    // Statics read across the game.
    static RuntimeSongData* currentSongData;
    static bool isGameReady;
    static std::optional<bool> isContinueResult;
    static bool isLastGameHighScore;
    static void SetCurrentSong(RuntimeSongData* song) { currentSongData = song; }
    // Raised at the end of every run, after the end event (for tools and tests that follow runs).
    static engine::Event<> OnRunEnded;
    // Puts the statics back to their start-up values (no song, not ready, no continue answer,
    // no high score) and drops the listeners of OnRunEnded.
    static void ResetStatics();

    float note_far() const { return note_minShowTime != 0 ? 25.0f / note_minShowTime : 0.0f; }

    // Starting runs.
    void StartBattle(RuntimeSongData* songData, bool isBattle);
    void OnReplay();
    void MarkResultPageEnd();
    bool IsFirstTime() const;
    void MarkNotFirstTime();
    bool IsFirstDie() const;
    void SetIsFirstDie(bool value);

    // Clock.
    void ForceStepGameTime();
    float GetLevelNoteProgress() const { return GetLevelNoteProgress(gameTimeCounter); }
    float GetLevelNoteProgress(float noteTime) const;
    void PauseGame();
    void ResumeGame();

    // Score, combo, hearts.
    void AddScore(float addScore);
    int GetScore() const;
    void AddCombo(NoteRating rating);
    void ResetCombo(bool isMiss);
    // A hit of a note that counts for the combo.
    void AddHit();
    // A hit of a path note: it always adds a hit; it adds to the full-combo count only when the
    // note counts for the combo (its rating goes to the tally through AddCombo).
    void AddPathHit(bool countsForCombo);
    void ResetHit() {
        hitCount = 0;
        countedHitCount = 0;
    }
    void AddCurrency(int amount, const std::string& des);
    void OnNoteMiss(const engine::Vector3& position);
    void ScreenShotGameResultInfo();
    // The score weight of the combo position `d` among `count` counted notes: 1 for the first,
    // rising evenly to 6 for the last; 1 for every note when at most one counts. The one
    // formula of the combo weight: scoring, the combo tier and the full-marks sum all use it.
    static float ComboRatio(float d, int count);
    float score_mapping_Scale() const { return score_Full != 0 ? 100000.0f / score_Full : 0.0f; }
    void CheatFullCombo();
    // While the tutorial runs, hits and misses change no score, combo, hit count or hearts.
    bool IsInTutorial() const;

    // Run end.
    void QuitGameToResult();
    void PlayerDied();

    // The hooks.
    void Init() override;
    void OnChangeGamePlayData_Launch() override {}
    void OnChangeGamePlayData_Retire() override {}
    void OnEnterLobby() override;
    void OnGameValueReset() override;
    engine::Block OnEnterGame() override;
    engine::Block GamePlay() override;
    void OnLeaveGame() override;
    void OnGameSuccess() override;
    void OnGameLose() override {}
    engine::Block GameResult() override;
    void OnGameEnd() override;
    void OnGameFaild() override;
    engine::Block OnContinueFlow(std::shared_ptr<Dunmere::Kestrel::IReturn<bool>> result) override;
    bool IsContinueAvailable() const override { return _isContinueAvailable; }
    void OnContinue() override;
    void OnGUI() override {}

    // Builds the run's note agents (called by the run entry).
    void GenerateNotesBehavior(RuntimeSongData* songdata);

  private:
    static engine::Block EnterLobbyRoutine(MainGamePlayData* self);
    static engine::Block EnterGameRoutine(MainGamePlayData* self);
    static engine::Block GamePlayRoutine(MainGamePlayData* self);
    static engine::Block ContinueFlowRoutine(
        MainGamePlayData* self, std::shared_ptr<Dunmere::Kestrel::IReturn<bool>> result);
    static engine::Block GameResultRoutine(MainGamePlayData* self);
    // Logs the event of this run's kind (own music, battle, song list) with the song's
    // parameters followed by `extra`.
    void LogRunEvent(const std::string& custom, const std::string& battle, const std::string& list,
                     const std::vector<std::pair<std::string, std::any>>& extra) const;
    std::vector<std::pair<std::string, std::any>> SongParameters(bool custom) const;
    void SetComboTextShown(const std::string& text);
};

}  // namespace Game
