/*
 * Carries a song run from the lobby to its result. StartBattle stores the chosen song in a static,
 * entering the game generates its notes, the run loop moves gameTimeCounter on, and note events
 * change score, combo and hearts. Snapshots copy these counters into LastGameResultInfo, which the
 * analytics events read, so a snapshot has to come before the counters are reset. The phases are
 * coroutines that hold a raw pointer to this object, which must therefore outlive them. When no
 * screens object exists, the page steps are skipped.
 */
#include "game/run/MainGamePlayData.h"

#include <algorithm>

#include "engine/ColorUtility.h"
#include "engine/DeviceBridge.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/SettingController.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/AudioController.h"
#include "game/audio/BPMController.h"
#include "game/camera/CameraController.h"
#include "game/currency/CurrencySystem.h"
#include "game/notes/NoteAgent.h"
#include "game/notes/NoteBehaviour_Tap.h"
#include "game/notes/NoteGenerator.h"
#include "game/player/Player.h"
#include "game/render/VFXLevelSwitch.h"
#include "game/run/LevelManager.h"
#include "game/run/RunScreens.h"
#include "game/services/GifManager.h"
#include "game/services/VIPManager.h"
#include "game/skin/PlayerSkinData.h"
#include "game/skin/PlayerSkinView.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "game/stage/EnvironmentController.h"
#include "game/stage/SceneObjectStateManager.h"
#include "game/tutorial/TutorialManager.h"
#include "gamesystem/ApplicationController.h"
#include "gamesystem/GamePlayController.h"
#include "kestrel/Tasklet.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"
#include "utility/components/nobjectpool/nObjectPool.h"
#include "utility/singletons/RoutineManager.h"
#include "utility/utilitys/EaseStyle.h"

namespace Game {

using Dunmere::Kestrel::Tasklet;
using QuillbeamGames::GameSystem::ApplicationController;

RuntimeSongData* MainGamePlayData::currentSongData = nullptr;
bool MainGamePlayData::isGameReady = false;
std::optional<bool> MainGamePlayData::isContinueResult;
bool MainGamePlayData::isLastGameHighScore = false;
engine::Event<> MainGamePlayData::OnRunEnded;

// These values belong to no instance, so they have to be cleared by hand. Clearing the event drops
// its listeners too, and they must subscribe again.
void MainGamePlayData::ResetStatics() {
    currentSongData = nullptr;
    isGameReady = false;
    isContinueResult.reset();
    isLastGameHighScore = false;
    OnRunEnded.Clear();
}

namespace {
// The result may be null, so callers test it before use.
IRunScreens* Screens() {
    return IRunScreens::Current();
}

// A page change that nothing waits for: the routine host runs it over the frames that follow
// (its first step at once), apart from the run's tasklets, so it goes on while the run is paused.
void StartUnwaited(engine::Block change) {
    if (auto* host = QuillbeamGames::RoutineManager::Instance())
        host->StartCoroutine(std::move(change));
}

const char* RatingName(NoteBehaviourBase::NoteRating r) {
    switch (r) {
        case NoteBehaviourBase::NoteRating::Perfect:
            return "Perfect";
        case NoteBehaviourBase::NoteRating::Good:
            return "Good";
        case NoteBehaviourBase::NoteRating::OK:
            return "OK";
    }
    // Reached by a value that no case names, so the caller still gets a text to show.
    return "OK";
}
}  // namespace

MainGamePlayData::MainGamePlayData() = default;

// ---- start-up, lobby and run start ----

void MainGamePlayData::Init() {
    IsLastPlayBattle = false;
    // The device bridge vibrates only while the player's setting is on, now and after every
    // change. One listener for the process: a second start-up replaces the first's.
    static SettingController::SettingChangeEvent::Token vibrationListener = 0;
    // The current setting is pushed once here, because the listener below hears only of later
    // changes.
    engine::DeviceBridge::SetVibrationEnable(
        SettingController::GetSetting(SettingController::BoolSetting::Vibration));
    if (vibrationListener) SettingController::OnSettingChange.Remove(vibrationListener);
    vibrationListener = SettingController::OnSettingChange.Add(
        [](SettingController::BoolSetting setting, bool isOn) {
            if (setting == SettingController::BoolSetting::Vibration)
                engine::DeviceBridge::SetVibrationEnable(isOn);
        });
}

bool MainGamePlayData::IsFirstTime() const {
    // A flag that was never stored reads as 1, which makes a fresh install count as the first
    // time. GameResultRoutine clears it once a result page has ended.
    return EntityToPrefs::PrefsProvider::GetInt(firstTimeFlag, 1) == 1;
}

void MainGamePlayData::MarkNotFirstTime() {
    EntityToPrefs::PrefsProvider::SetInt(firstTimeFlag, 0);
    EntityToPrefs::PrefsProvider::Save();
}

bool MainGamePlayData::IsFirstDie() const {
    // The stored number is the inverse of the question: 0 or nothing stored means the first death
    // is still to come, and 1 means it has happened. SetIsFirstDie writes with the same inversion,
    // so the two must change together.
    return engine::PreferenceStore::Default()->GetInt(PP_IsFirstDie, 0) == 0;
}

void MainGamePlayData::SetIsFirstDie(bool value) {
    engine::PreferenceStore::Default()->SetInt(PP_IsFirstDie, value ? 0 : 1);
}

// Entering the lobby can wait over many frames, so the routine host runs it. Without a host none
// of it happens.
void MainGamePlayData::OnEnterLobby() {
    if (auto* host = QuillbeamGames::RoutineManager::Instance())
        host->StartCoroutine(EnterLobbyRoutine(this));
}

engine::Block MainGamePlayData::EnterLobbyRoutine(MainGamePlayData* self) {
    IRunScreens* screens = Screens();
    // The save data must be ready before a song is looked up below, so a plain page and a loading
    // overlay cover the wait. The wait itself also happens when there are no screens.
    if (self->songsaveDataManager && !self->songsaveDataManager->IsInit) {
        if (screens) {
            co_yield screens->ShowFullPage(PageNames::kSolidBG);
            co_yield screens->ShowOverlayPage(PageNames::kLazyLoading, false);
        }
        while (!self->songsaveDataManager->IsInit) co_yield nullptr;
        if (screens) co_yield screens->LeaveOverlayPage(PageNames::kLazyLoading, 0.4f);
    }
    // Set by a replay, or by a song chosen while the result page was still open: the lobby is then
    // only passed through on the way to the next run. Clearing the flag lets a later entry stay in
    // the lobby.
    if (self->isDirectToGameWhileEnterLobby) {
        if (auto* app = self->applicationController()) app->StartGame();
        self->isDirectToGameWhileEnterLobby = false;
        co_return;
    }
    while (screens && screens->IsOverlayPageLive(PageNames::kGetReward)) co_yield nullptr;
    // A first launch skips the menus and starts the default song as a song-list run. A later lobby
    // entry does the same as long as no result page has ended, since only that clears the flag.
    if (self->IsFirstTime()) {
        RuntimeSongData* song = self->songsaveDataManager
                                    ? self->songsaveDataManager->GetSongData(self->defaultSongID)
                                    : nullptr;
        if (!song) {
            // With no default song the first launch waits in the lobby for a song to be chosen.
            if (!self->defaultSongID.empty()) {
                engine::Log::Error(
                    "MainGamePlayData: the default song '" + self->defaultSongID +
                    "' is not in the song library; the first run waits for a song to be chosen");
            }
            co_return;
        }
        self->StartBattle(song, false);
        co_return;
    }
    if (screens) {
        // Returns to the page that fits the last run. Battle is tested first, so a custom song
        // that was started as a battle leads back to the battle page.
        screens->GoToNavigationPage(self->IsLastPlayBattle   ? PageNames::kBattle
                                    : self->IsLastPlayCustom ? PageNames::kWorkshop
                                                             : PageNames::kSongListFull);
    }
    if (self->sceneObjectStateManager) {
        if (auto* preview = self->sceneObjectStateManager->playerSkinPreview.Get())
            preview->LoadSavedSet();
    }
    if (self->audioController) self->audioController->PlayLobbyMusic(true);
    VFXLevelSwitch::RefreshAll();
}

void MainGamePlayData::StartBattle(RuntimeSongData* songData, bool isBattle) {
    if (!songData) {
        engine::Log::Error("MainGamePlayData.StartBattle: no song");
        return;
    }
    IsLastPlayBattle = isBattle;
    IsLastPlayCustom = songData->isCustomSong;
    currentSongData = songData;
    if (audioController) audioController->StopMusic();
    // While a result page is open the old run has to finish first: ending the page releases
    // GameResultRoutine, and the flag makes the next lobby entry start this song. Otherwise the
    // application can start the game at once.
    if (resultPageEnd) {
        if (auto* app = applicationController()) app->StartGame();
    } else {
        MarkResultPageEnd();
        isDirectToGameWhileEnterLobby = true;
    }
}

void MainGamePlayData::MarkResultPageEnd() {
    // GameResultRoutine tests this flag once per frame while the result page shows, so setting it
    // lets that routine go on.
    resultPageEnd = true;
    if (auto* c = gamePlayController()) c->SuccessGamePlay();
}

void MainGamePlayData::OnReplay() {
    MarkResultPageEnd();
    // currentSongData stays as it is, so the start from the next lobby entry plays the same song
    // again.
    isDirectToGameWhileEnterLobby = true;
    if (!currentSongData) return;
    if (currentSongData->isCustomSong) {
        AnalyticsManager::LogCustomEvent("CustomSong_Replay", SongParameters(true));
    } else {
        AnalyticsManager::LogCustomEvent(IsLastPlayBattle ? "Battle_Replay" : "SongList_Replay",
                                         SongParameters(false));
    }
}

// Puts back what a single run counts and empties what its notes left behind. The clock is not
// touched here; EnterGameRoutine and GamePlayRoutine set it.
void MainGamePlayData::OnGameValueReset() {
    _isContinueAvailable = true;
    isQuit = false;
    // With false the combo text is blanked; true would open the new run with "Miss" on the screen.
    ResetCombo(false);
    ResetHit();
    tally = RunTally{};
    accumlateCurrencyAmount = 0;
    score = 0;
    score_Full = 0;
    // lastScore has to fall together with score. AddScore compares the 25000-point bands of the
    // two, and a value of 75000 left from the last run would count as a crossed band on the first
    // scored note.
    lastScore = 0;
    lastComboRatio = 0;
    heartCount = heartCountMax;
    isDirectToGameWhileEnterLobby = false;
    NoteBehaviour_Tap::ClearList();
    allLevelNoteAgent.clear();
    NoteAgent::ClearAllNoteBehaviourBase();
    if (pathRoadTemplate) {
        // Roads still out from the run before go back to their pool before new ones are generated.
        if (auto* pool = QuillbeamGames::ObjectPoolManager::GetObjectPool(pathRoadTemplate, 3))
            pool->RecoveryAll();
    }
    if (gifManager) gifManager->ResetGif();
}

engine::Block MainGamePlayData::OnEnterGame() {
    return EnterGameRoutine(this);
}

engine::Block MainGamePlayData::EnterGameRoutine(MainGamePlayData* self) {
    IRunScreens* screens = Screens();
    if (screens && screens->IsOverlayPageLive(PageNames::kSongListOverlay)) {
        co_yield screens->LeaveOverlayPage(PageNames::kSongListOverlay, 0.4f);
    }
    if (screens) co_yield screens->PlayTransition(0.2f);
    RuntimeSongData* song = currentSongData;
    if (song && !song->HasSong()) {
        // `done` lives in the coroutine's frame, so the callback's reference holds across the
        // yields, provided the routine is not destroyed before the load has finished. A callback
        // that comes at once works too: the wait then ends without a yield.
        bool done = false;
        song->LoadSong([&done] { done = true; });
        while (!done) co_yield nullptr;
    }
    Player::isFirstTime = self->IsFirstTime();
    if (self->player) {
        self->player->SetHeartVisible(!self->IsFirstTime());
        if (auto* skins = self->player->playerSkinView.Get()) skins->LoadSavedSet();
        self->player->ResetHeartView();
        self->player->LoadSensitiveSetting();
        self->player->transform()->SetPosition(engine::Vector3::Zero());
    }
    if (song) {
        float bpm = song->bpm;
        // Slow songs beat at double tempo: 70 becomes 140 and 80 becomes 160, while 81 stays 81.
        BPMController::SetBPM(bpm <= 80 ? 2 * bpm : bpm);
        self->note_minShowTime = song->noteMinShowTime;
    }
    // The clock may still hold the end time of the last run, so it is set before the notes are
    // generated. GamePlayRoutine later moves it on to the lead-in.
    self->gameTimeCounter = kClockBeforeLeadIn;
    self->GenerateNotesBehavior(song);
    if (self->environmentController && song) {
        self->environmentController->SetEnviromentSet(song->envSetType);
    }
    VFXLevelSwitch::RefreshAll();
    // The play page opens on the routine host while this routine goes on to the intro timeline, so
    // the two overlap instead of adding up.
    if (screens) StartUnwaited(screens->ShowFullPage(PageNames::kPlay));
    if (self->audioController) self->audioController->StopLobbyMusic();
    if (self->sceneObjectStateManager) self->sceneObjectStateManager->UpdateSceneObjectState();
    if (self->levelManager) co_yield self->levelManager->EnterTimeLine();
}

void MainGamePlayData::GenerateNotesBehavior(RuntimeSongData* songdata) {
    if (!songdata) {
        engine::Log::Error("MainGamePlayData: a run started with no song; no notes were generated");
        return;
    }
    NoteGenerator::Generate(*this, *songdata);
}

// ---- the run loop ----

engine::Block MainGamePlayData::GamePlay() {
    return GamePlayRoutine(this);
}

engine::Block MainGamePlayData::GamePlayRoutine(MainGamePlayData* self) {
    // Stays false until the player's input has been set up after the sleep below.
    isGameReady = false;
    if (self->tutorialManager) self->tutorialManager->ClearView();
    if (self->environmentController) self->environmentController->SetEnviromentStep(0);
    RuntimeSongData* song = currentSongData;
    if (song) {
        auto params = self->SongParameters(song->isCustomSong);
        params.emplace_back("SongPlayTime", VIPManager::PlayGameTime());
        params.emplace_back("SongPassTime", VIPManager::PassSongTime());
        if (song->isCustomSong) {
            AnalyticsManager::LogCustomEvent("CustomSong_Start", params);
        } else {
            AnalyticsManager::LogCustomEvent(
                self->IsLastPlayBattle ? "Battle_Start" : "SongList_Start", params);
            // Battle runs of this one pack send a second event named after the song, besides the
            // common start event. A song without a pack is left out by the null test.
            if (self->IsLastPlayBattle && song->runtimeParantPack &&
                song->runtimeParantPack->id == "Pack_01_EDM") {
                AnalyticsManager::LogCustomEvent("Z_" + song->id, self->SongParameters(false));
            }
        }
        PlayerSkinData::LogSkinUse();
    }
    co_yield Tasklet::Sleep(1);
    if (self->player) self->player->InitInput();
    isGameReady = true;
    while (self->player && !self->player->isTutorialClosed()) co_yield nullptr;
    if (self->tutorialManager) {
        co_yield self->tutorialManager->TryShowTutorial();
        self->tutorialManager->ClearView();
    }
    // Set only after the tutorial, so the lead-in does not run out behind it. The clock counts up
    // to zero, where the music starts; a value of -2, for example, would give two seconds of
    // lead-in.
    self->gameTimeCounter = preWaitingTime;
    while (self->gameTimeCounter < 0) {
        self->gameTimeCounter += engine::Time::deltaTime();
        co_yield nullptr;
    }
    if (self->audioController && song) self->audioController->PlayMusic(song->song());
    bool isEndMainNotes = false;
    size_t e_index = 0;
    const float gifStartTime = engine::Random::Range(kGifStartEarliest, kGifStartLatest);
    bool recorded = false;
    for (;;) {
        // While music plays, its position is the clock, so the run stays in step with what is
        // heard even when frames are dropped. Frame time takes over when no music plays, so the
        // run still reaches its ending time after the song is over.
        if (self->audioController && self->audioController->IsMusicPlaying()) {
            self->gameTimeCounter = self->audioController->GetMusicPlayTime();
        } else {
            self->gameTimeCounter += engine::Time::deltaTime();
        }
        // The clock stays past the drawn moment on the frames that follow, so without the flag the
        // recording would be started again on each of them.
        if (self->gameTimeCounter > gifStartTime && !recorded) {
            if (self->gifManager) self->gifManager->StartRecord();
            recorded = true;
        }
        // Once passed, the end of the note range stays passed, so the flag keeps the crowd sound
        // to a single play.
        if (!isEndMainNotes && self->gameTimeCounter > self->nodeTimeRange.y) {
            isEndMainNotes = true;
            if (self->audioController && self->crowdSfx)
                self->audioController->PlaySFX(self->crowdSfx, AudioController::AudioOutput::Sfx);
        }
        // Only the entry at e_index is looked at, so the list has to be in time order: an early
        // entry placed behind a late one would wait for it. At most one entry applies per frame,
        // and a clock that jumps over two of them applies them on two frames in a row.
        if (song && e_index < song->enviromentChangeSet.size() &&
            self->gameTimeCounter > song->enviromentChangeSet[e_index].time) {
            if (self->environmentController)
                self->environmentController->SetEnviromentStep(
                    song->enviromentChangeSet[e_index].state);
            ++e_index;
        }
        co_yield nullptr;
        // Tested right after the yield and before the clock is read again, so a time that other
        // code wrote during the frame counts. As a negated comparison it also ends the run when a
        // time is not a number, instead of looping forever.
        if (!(self->gameTimeCounter < self->gameEndingTime)) {
            if (auto* c = self->gamePlayController()) c->SuccessGamePlay();
            co_return;
        }
    }
}

void MainGamePlayData::ForceStepGameTime() {
    // Moves the clock by one frame from outside the run loop. While music plays, the loop's next
    // reading of the music position replaces this value.
    gameTimeCounter += engine::Time::deltaTime();
}

float MainGamePlayData::GetLevelNoteProgress(float noteTime) const {
    float first = nodeTimeRange.x, last = nodeTimeRange.y;
    // An empty or reversed range has no progress to give, and the test also keeps a zero out of
    // the division. With a range from 2 to 10, a note at 4 gives 2 / 8 = 0.25 and a note at 12
    // gives 1.
    if (!(last > first)) return 0.0f;
    float t = std::clamp(noteTime, first, last);
    return std::clamp((t - first) / (last - first), 0.0f, 1.0f);
}

void MainGamePlayData::PauseGame() {
    auto* c = gamePlayController();
    // Only a player on the first run is paused here. A run that is already paused is left alone,
    // so the music and the overlay are not handled twice.
    if (!IsFirstTime() || !c || c->IsPause()) return;
    if (audioController) audioController->PauseMusic();
    c->EnterPause();
    if (auto* s = Screens())
        StartUnwaited(s->ShowOverlayPage(PageNames::kTutorialForceTouch, true));
}

void MainGamePlayData::ResumeGame() {
    auto* c = gamePlayController();
    // There is no first-time test here, so a pause can be lifted even if that flag has changed
    // since it began.
    if (!c || !c->IsPause()) return;
    if (audioController) audioController->ResumeMusic();
    c->ResumePause();
    if (auto* s = Screens())
        StartUnwaited(s->LeaveOverlayPage(PageNames::kTutorialForceTouch, 0.4f));
}

// ---- score, combo and hearts ----

float MainGamePlayData::ComboRatio(float d, int count) {
    // One counted note (or none): every note has the ratio of the first.
    if (count <= 1) return 1.0f;
    // Grows in a straight line with d. With 101 counted notes, d = 0 gives 1, d = 50 gives 3.5 and
    // d = 100 gives 6.
    return d * 5.0f / static_cast<float>(count - 1) + 1.0f;
}

bool MainGamePlayData::IsInTutorial() const {
    return tutorialManager && tutorialManager->isInTutorial();
}

void MainGamePlayData::AddScore(float addScore) {
    if (IsInTutorial()) return;
    if (score_Full <= 0) return;  // nothing counts in a chart with no counted note
    // Scales by the chart's total, so a run whose weighted notes add up to score_Full ends at
    // 100000. With a score_Full of 500, a ratio of 2 and an addScore of 1, the note brings 200 * 2
    // = 400 points.
    score += (100000.0f / score_Full) *
             (ComboRatio(static_cast<float>(comboCount), fullComboCount) * addScore);
    // Entering a new band of 25000 points gives one heart back. From 24900 to 25300 the band goes
    // from 0 to 1, so a heart is added and lastScore moves to 25300. A jump over two bands still
    // gives one heart, and with full hearts the clamp drops it.
    if (std::floor(score / 25000.0f) != std::floor(lastScore / 25000.0f)) {
        lastScore = score;
        heartCount = std::clamp(heartCount + 1, 0, heartCountMax);
    }
}

int MainGamePlayData::GetScore() const {
    // Rounding up lets a float sum that ends slightly short still reach the full score: 99999.2
    // reads as 100000, the exact value that AddCombo tests for. The negated comparison below turns
    // a score that is not a number into 0.
    float c = std::ceil(score);
    if (!(c > 0)) return 0;
    if (c >= 100000.0f) return 100000;
    return static_cast<int>(c);
}

void MainGamePlayData::SetComboTextShown(const std::string& text) {
    comboText = text;
    if (auto* s = Screens()) s->SetComboText(text);
}

void MainGamePlayData::AddCombo(NoteRating rating) {
    if (IsInTutorial()) return;
    ++comboCount;
    switch (rating) {
        case NoteRating::Perfect:
            ++tally.perfect;
            break;
        case NoteRating::Good:
            ++tally.good;
            break;
        case NoteRating::OK:
            ++tally.ok;
            break;
    }
    tally.maxCombo = std::max(tally.maxCombo, comboCount);
    // The whole part of the ratio is the particle tier. With 101 counted notes, a combo of 19
    // gives 1.95 and so tier 1, and a combo of 20 gives tier 2.
    int tier =
        static_cast<int>(std::floor(ComboRatio(static_cast<float>(comboCount), fullComboCount)));
    auto special = [&](const std::string& text) {
        SetComboTextShown(text);
        if (auto* s = Screens()) s->SetAndPlayParticleTier(tier);
        if (audioController && fullComboSfx)
            audioController->PlaySFX(fullComboSfx, AudioController::AudioOutput::Sfx);
        if (player) player->PlayFinalNoteHitVFX();
    };
    // The score is tested first because the last note of a run can meet both conditions. AddScore
    // has to run before AddCombo for the same note, or this test reads the score without it.
    if (GetScore() == 100000) {
        special("<size=60%><color=#62F9FF>Flawless</color></size>");
    } else if (comboCount == fullComboCount) {
        special("<size=60%><color=#FDA3FF>Full Combo</color></size>");
    } else {
        // The rating's number is the index into the colours. If the list is shorter than that, the
        // text turns white instead of reading past the end.
        size_t index = static_cast<size_t>(rating);
        engine::Color colour =
            index < noteRateColor.size() ? noteRateColor[index] : engine::Color::White();
        SetComboTextShown(std::to_string(comboCount) + "\n<color=#" +
                          engine::ColorUtility::ToHex6(colour) + "><size=50%>" +
                          RatingName(rating) + "</size></color>");
        // Only a change of tier starts the particles here; notes within one tier leave them as
        // they are.
        if (tier != lastComboRatio) {
            if (auto* s = Screens()) s->SetAndPlayParticleTier(tier);
            lastComboRatio = tier;
        }
    }
}

void MainGamePlayData::ResetCombo(bool isMiss) {
    SetComboTextShown(isMiss ? "Miss" : "");
    if (auto* s = Screens()) s->StopComboParticles();
    // tally.maxCombo is not touched, so the longest streak of the run survives a miss.
    comboCount = 0;
}

void MainGamePlayData::AddHit() {
    if (IsInTutorial()) return;
    ++hitCount;
    ++countedHitCount;
}

void MainGamePlayData::AddPathHit(bool countsForCombo) {
    if (IsInTutorial()) return;
    ++hitCount;
    // The two counters serve different results: hitCount feeds the hit rate, while countedHitCount
    // is compared with fullComboCount to decide a full combo. A path hit outside the combo count
    // must therefore leave the second one alone.
    if (countsForCombo) ++countedHitCount;
}

void MainGamePlayData::AddCurrency(int amount, const std::string& des) {
    // The coins are paid at once. The sum is kept for the run's result, so nothing is left to pay
    // when the run ends.
    accumlateCurrencyAmount += amount;
    if (currencySystem) currencySystem->AddCurrency(Currency::Type::Coin, amount, des);
}

void MainGamePlayData::OnNoteMiss(const engine::Vector3& position) {
    if (IsInTutorial()) return;
    ResetCombo(true);
    ++tally.miss;
    // A miss during invincibility still breaks the combo and enters the tally but costs no heart.
    // Since a heart loss starts invincibility right away, a burst of misses does not drain the
    // hearts together.
    if (player && player->isInvincible()) return;
    if (player) player->SetInvincible();
    if (heartCount > 0) ++tally.heartsLost;
    // From two hearts the count falls to one and the hurt effect plays. From one it falls to zero,
    // the lose effect plays and the run is reported as failed.
    --heartCount;
    if (levelManager && heartCount >= 1) levelManager->PlayHurtExplodeFX(position);
    if (levelManager && heartCount < 1) levelManager->PlayLooseExplodeFX(position);
    if (auto* c = gamePlayController(); c && heartCount < 1) c->FailedGamePlay();
}

// Rebuilds the whole result from the live counters, so each call replaces the one before. Several
// steps at the end of a run take a snapshot, and a reader sees the latest.
void MainGamePlayData::ScreenShotGameResultInfo() {
    float hitRate = fullComboCount != 0
                        ? static_cast<float>(hitCount) / static_cast<float>(fullComboCount)
                        : 0.0f;
    // The clock is negative during the lead-in and runs on after the last note, hence the clamp.
    // With a range end of 120, a clock of 30 gives 0.25 and one of 130 gives 1.
    float progress =
        nodeTimeRange.y != 0 ? std::clamp(gameTimeCounter / nodeTimeRange.y, 0.0f, 1.0f) : 0.0f;
    bool full = countedHitCount == fullComboCount;
    LastGameResultInfo = GameResultInfo(
        currentSongData, full, hitRate, progress, GetScore(), killNote,
        CurrencySystem::CurrencyUsageData{Currency::Type::Coin, accumlateCurrencyAmount});
    // The constructor takes no tally, so without this assignment the result would carry an empty
    // one.
    LastGameResultInfo.tally = tally;
    // Saved only when the song gains the mark. A later run without a full combo does not take it
    // away.
    if (full && currentSongData && !currentSongData->isFullCombo) {
        currentSongData->isFullCombo = true;
        currentSongData->Save();
    }
}

void MainGamePlayData::CheatFullCombo() {
    score = 100000;
    // With all three counters at the chart's full count, the snapshot below reports a full combo,
    // and a hit rate of 1 when the chart has counted notes.
    comboCount = hitCount = countedHitCount = fullComboCount;
    engine::Log::Info("hit: " + std::to_string(hitCount) +
                      ", full: " + std::to_string(fullComboCount));
    gameTimeCounter = gameEndingTime;
    ScreenShotGameResultInfo();
    if (auto* c = gamePlayController()) c->SuccessGamePlay();
}

// ---- failure, continue, result and end ----

std::vector<std::pair<std::string, std::any>> MainGamePlayData::SongParameters(bool custom) const {
    std::vector<std::pair<std::string, std::any>> p;
    RuntimeSongData* song = currentSongData;
    // Without a song the list is empty; LogRunEvent then still sends its event with the caller's
    // own values.
    if (!song) return p;
    if (custom) {
        p = {{"SongName", song->title}, {"SongType", song->songPackType}};
    } else {
        p = {{"SongId", song->id},
             {"SongName", song->title},
             {"SongType", song->songPackType},
             {"PackID", song->runtimeParantPack ? song->runtimeParantPack->id : std::string()}};
    }
    return p;
}

void MainGamePlayData::LogRunEvent(
    const std::string& custom, const std::string& battle, const std::string& list,
    const std::vector<std::pair<std::string, std::any>>& extra) const {
    bool isCustom = currentSongData && currentSongData->isCustomSong;
    auto params = SongParameters(isCustom);
    params.insert(params.end(), extra.begin(), extra.end());
    // The custom name wins over the battle name, so a custom song started as a battle is logged as
    // custom. Without a song, the battle flag alone decides.
    AnalyticsManager::LogCustomEvent(isCustom ? custom : IsLastPlayBattle ? battle : list, params);
}

void MainGamePlayData::PlayerDied() {
    ScreenShotGameResultInfo();
    if (audioController) audioController->StopMusic();
}

void MainGamePlayData::OnGameFaild() {
    PlayerDied();
    ScreenShotGameResultInfo();
    // The values come from the snapshot above and not from the live counters, so the event agrees
    // with the stored result.
    LogRunEvent("CustomSong_Failed", "Battle_Failed", "SongList_Failed",
                {{"Progress", LastGameResultInfo.playTimeCompleteProgress},
                 {"Score", LastGameResultInfo.score},
                 {"HitRate", LastGameResultInfo.hitRate}});
}

engine::Block MainGamePlayData::OnContinueFlow(
    std::shared_ptr<Dunmere::Kestrel::IReturn<bool>> result) {
    return ContinueFlowRoutine(this, std::move(result));
}

engine::Block MainGamePlayData::ContinueFlowRoutine(
    MainGamePlayData* self, std::shared_ptr<Dunmere::Kestrel::IReturn<bool>> result) {
    IRunScreens* screens = Screens();
    // An answer left from an earlier continue would end the wait below at once, so it is cleared
    // before the page opens.
    isContinueResult.reset();
    self->PlayerDied();
    co_yield Tasklet::Sleep(0.66f);
    if (self->IsFirstDie() && screens) co_yield screens->ShowFirstDeathBox(self->tut_die_img);
    if (screens) co_yield screens->ShowOverlayPage(PageNames::kContinue, false);
    while (!isContinueResult.has_value()) co_yield nullptr;
    bool answer = *isContinueResult;
    // PlayerDied took its snapshot before this, so the answer appears only in the snapshots that
    // follow.
    ++(answer ? self->tally.continuesAccepted : self->tally.continuesDeclined);
    if (screens) co_yield screens->LeaveOverlayPage(PageNames::kContinue, 0.4f);
    if (answer) {
        if (self->audioController && self->continueSfx) {
            self->audioController->PlaySFX(self->continueSfx, AudioController::AudioOutput::Sfx);
        }
        if (self->levelManager) self->levelManager->PlayReviveParticleSystem();
        self->heartCount = heartCountMax;
        // The view closes in from 50 to 40 degrees as the run comes back (the camera's beat
        // pulse takes over again on the frames the run plays).
        if (auto* host = QuillbeamGames::RoutineManager::Instance()) {
            host->ProgressionTask(
                1.5f,
                [](float p) {
                    if (auto* camera = CameraController::mainCam())
                        camera->fieldOfView = 50.0f - 10.0f * p;
                },
                static_cast<int>(QuillbeamGames::EaseStyle::CubicEaseOut));
        }
        // The run goes back four seconds. A death at 30 resumes at 26, with the music moved to the
        // same place. A death at 3 gives -1, for which the song has no position, so the music
        // stays stopped.
        self->gameTimeCounter -= 4.0f;
        RuntimeSongData* song = currentSongData;
        if (self->audioController) {
            if (self->gameTimeCounter > 0 && song) {
                self->audioController->PlayMusic(song->song());
                self->audioController->SetMusicProgress(self->gameTimeCounter);
            } else {
                self->audioController->StopMusic();
            }
        }
    }
    // Sent for both answers, with IsWatchAds telling them apart. The progress is that of the
    // snapshot taken at the death, before the clock was moved back.
    self->LogRunEvent(
        "CustomSong_Revive", "Battle_Revive", "SongList_Revive",
        {{"Progress", self->LastGameResultInfo.playTimeCompleteProgress}, {"IsWatchAds", answer}});
    self->SetIsFirstDie(false);
    // The answer is handed over last, when hearts, clock and music are already set for a resumed
    // run. `result` is used without a test, so the caller must pass one.
    result->Accept(answer);
}

void MainGamePlayData::OnContinue() {
    ScreenShotGameResultInfo();
}

void MainGamePlayData::QuitGameToResult() {
    // Both flags are set before the failure is reported, because handling it may ask whether a
    // continue is available.
    _isContinueAvailable = false;
    isQuit = true;
    if (auto* c = gamePlayController()) c->FailedGamePlay();
}

void MainGamePlayData::OnLeaveGame() {
    // These are the pools that OnGameEnd empties through the level manager, so this has to run
    // before it. A template that is null is skipped there.
    if (levelManager) {
        levelManager->RegistAllLevelObjectPoolTemplates(
            {noteObjectTemplate, sodaObjectTemplate, noteObjectTemplate_tap, pathRoadTemplate});
    }
}

void MainGamePlayData::OnGameSuccess() {
    RuntimeSongData* song = currentSongData;
    // Only a battle run marks its song as passed. The pass is set before the progress update so
    // that the update can take this song into account.
    if (IsLastPlayBattle && song) {
        song->SetSongPassed();
        if (song->UpdateProgress()) isShowSongPackCompleteNeedToShow = true;
    }
    ScreenShotGameResultInfo();
    VIPManager::AddPassSongTime();
}

engine::Block MainGamePlayData::GameResult() {
    return GameResultRoutine(this);
}

engine::Block MainGamePlayData::GameResultRoutine(MainGamePlayData* self) {
    IRunScreens* screens = Screens();
    if (self->gifManager) self->gifManager->SaveRecord();
    // Lowered before the page opens, so the wait below holds until MarkResultPageEnd raises it.
    // StartBattle reads the same flag to tell whether a result is still open.
    self->resultPageEnd = false;
    ++self->resultCount;
    RuntimeSongData* song = currentSongData;
    const int runScore = self->GetScore();
    // Only a strictly better score counts: with 80000 stored, another 80000 is no high score but
    // 80001 is. Custom songs do not take part, so their runs leave the high-score flag false.
    if (song && song->score < static_cast<float>(runScore) && !song->isCustomSong) {
        song->UpdateScore(static_cast<float>(runScore));
        if (song->runtimeParantPack) song->runtimeParantPack->UploadScore(song->songPackType);
        isLastGameHighScore = true;
    } else {
        isLastGameHighScore = false;
    }
    if (self->IsLastPlayBattle && song && song->IsSongPassed()) {
        auto params = self->SongParameters(false);
        params.emplace_back("UnlockMethod", std::string("Battle"));
        AnalyticsManager::LogCustomEvent("UnlockSong", params);
    } else if (!self->IsContinueAvailable()) {
        // The same 0.66 seconds that ContinueFlowRoutine waits after a death, here for a run that
        // has no continue to offer.
        co_yield Tasklet::Sleep(0.66f);
    }
    if (screens) co_yield screens->PlayTransition(0.2f);
    // The run's state is Result now: the lobby's objects show, in the lobby's bloom colour.
    if (self->sceneObjectStateManager) self->sceneObjectStateManager->UpdateSceneObjectState();
    EnvironmentController::SetLobbyBloomColor();
    if (screens) co_yield screens->ShowFullPage(PageNames::kResult);
    while (!self->resultPageEnd) co_yield nullptr;
    if (screens) screens->TryResultDouble();
    // The flag is kept through the whole first run and its result page, because the run's entry
    // and PauseGame still read it.
    if (self->IsFirstTime()) self->MarkNotFirstTime();
    // The post-run interstitial step shows nothing; its end-of-frame wait is one step of this
    // tasklet (a tasklet steps once per frame and takes no engine wait objects).
    if (VIPManager::TryShowInterstitialAds()) co_yield nullptr;
}

void MainGamePlayData::OnGameEnd() {
    // Taken first, so the end event below and the listeners of OnRunEnded find this run's final
    // values.
    ScreenShotGameResultInfo();
    if (levelManager) levelManager->ClearAllLevelObjects();
    NoteAgent::ClearAllNoteBehaviourBase();
    // Roads are recovered here as well as through the registered templates, so they go back even
    // when there is no level manager or nothing was registered.
    if (pathRoadTemplate) {
        if (auto* pool = QuillbeamGames::ObjectPoolManager::GetObjectPool(pathRoadTemplate, 3))
            pool->RecoveryAll();
    }
    if (audioController) audioController->StopMusic();
    VIPManager::AddPlaySongTime();
    LogRunEvent("CustomSong_End", "Battle_End", "SongList_End",
                {{"Progress", LastGameResultInfo.playTimeCompleteProgress},
                 {"Score", LastGameResultInfo.score},
                 {"HitRate", LastGameResultInfo.hitRate},
                 {"IsFullCombo", LastGameResultInfo.isFullCombo}});
    // Raised last, when the result is complete, the level is emptied and the music has been
    // stopped.
    OnRunEnded.Invoke();
}

}  // namespace Game
