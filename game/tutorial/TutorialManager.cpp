/*
 * Runs up to three note lessons one after another inside a play run. TutorialBlock decides which
 * are due, sets each goal with StartGoal and yields to the lesson's block, which spawns pooled
 * notes on a timer until the hits reported through AddTutorialMissionValue reach the goal. Spawned
 * objects are kept as handles, so that they can go back to their pools when a lesson ends or the
 * block is dropped. The blocks hold a handle to the manager and read it again after a yield,
 * because the manager may be destroyed in between.
 */
#include "game/tutorial/TutorialManager.h"

#include <algorithm>
#include <functional>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Graphic.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/GameTerms.h"
#include "game/notes/NoteBehaviour.h"
#include "game/notes/NoteBehaviour_Path.h"
#include "game/notes/NoteBehaviour_Tap.h"
#include "game/path/PathRoad.h"
#include "game/player/Player.h"
#include "game/run/MainGamePlayData.h"
#include "game/run/RunScreens.h"
#include "game/screens/FontMatCorrector.h"
#include "game/songs/NormalNoteData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/TapNoteData.h"
#include "game/tutorial/PracticeRoad.h"
#include "kestrel/Tasklet.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"

namespace Game {

using Dunmere::Kestrel::Tasklet;

namespace {
constexpr const char* kTapOverlay = PageNames::kTutorialNoteTap;

// Gives nullptr without a template, so the lessons check the result and simply spawn nothing on
// that turn.
template <class T>
T* TakeFromPool(QuillbeamGames::PoolableObject* template_) {
    if (!template_) return nullptr;
    return QuillbeamGames::ObjectPoolManager::GetObject<T>(template_, engine::Vector3::Zero(),
                                                           engine::Quaternion::Identity(), nullptr);
}

void ReturnToPool(QuillbeamGames::PoolableObject* object) {
    // An object already back in its pool (hit or passed) is left alone.
    if (object && object->gameObject()->activeSelf()) object->RecoverSelf();
}

// Leaves the tutorial when its block ends, also when the block is dropped before its end (a run
// quit mid-lesson): the lesson's objects go back to their pools and nothing is marked.
struct LeaveTutorialOnExit {
    // A handle, because the block can be dropped after the manager is gone; the destructor then
    // does nothing.
    engine::Handle<TutorialManager> self;
    // Passed in as a function because the lambda is written inside TutorialBlock, where the
    // manager's private members can be reached; this struct has no access to them.
    std::function<void(TutorialManager&)> leave;
    ~LeaveTutorialOnExit() {
        if (auto* m = self.Get()) leave(*m);
    }
};
}  // namespace

// The name becomes part of the preference key, for example "TutorialStep_Tap". Changing one makes
// players who finished that lesson see it again.
std::string TutorialManager::TypeName(TutorialType type) {
    switch (type) {
        case TutorialType::Normal:
            return "Normal";
        case TutorialType::Tap:
            return "Tap";
        case TutorialType::Path:
            return "Path";
    }
    // Reached only by a value outside the enum, which then shares the normal lesson's flag.
    return "Normal";
}

void TutorialManager::Init() {
    ClearView();
    m_isInTutorial = false;
}

// The stored strings are emptied even when a label is missing, so descriptionText and missionText
// do not keep old words.
void TutorialManager::ClearView() {
    m_description.clear();
    m_mission.clear();
    if (auto* label = tutorialTextDes.Get()) label->ClearTextInstant();
    if (auto* label = tutorialTextMission.Get()) label->ClearTextInstant();
}

// A key that was never written reads as 0, so a new player counts as not having seen the lesson.
bool TutorialManager::CheckIfTutorialShowed(TutorialType type) {
    return EntityToPrefs::PrefsProvider::GetInt(PP_Tutorial_Step + TypeName(type), 0) != 0;
}

// Save follows the write directly, so the flag does not wait for some later save of the
// preferences.
void TutorialManager::MarkTutorialShowed(TutorialType type) {
    EntityToPrefs::PrefsProvider::SetInt(PP_Tutorial_Step + TypeName(type), 1);
    EntityToPrefs::PrefsProvider::Save();
}

// Hits outside the tutorial are ignored. The count is not capped at the goal: the lesson loops
// compare by order and not by equality, so a count that passes the goal within one frame still
// ends the lesson.
void TutorialManager::AddTutorialMissionValue() {
    if (!m_isInTutorial) return;
    ++tutorialMissionValue_current;
    SetMission(tutorialMissionValue_current, tutorialMissionValue_max);
}

// The counter rises even when the sound or the effect is missing.
void TutorialManager::PlayMissionCompleteFX() {
    ++m_missionCompleteCount;
    if (auto* sound = missionCompleteSFX.Get()) sound->Play();
    if (auto* effect = missionCompleteVFX.Get()) effect->Play();
}

// m_description keeps the bare translation; the font prefix goes to the label only. The prefix is
// taken from tutorialTextDesLabel, or from the label's own text component when that handle is
// empty.
void TutorialManager::SetDescription(const std::string& term) {
    m_description = engine::LocalizationManager::GetTranslation(term);
    if (auto* label = tutorialTextDes.Get()) {
        engine::Text* text = tutorialTextDesLabel.Get();
        if (!text) text = label->textComponent();
        label->SetTextAnimation((text ? FontMatCorrector::GetPrefix(*text) : "") + m_description);
    }
}

// An empty text clears the label at once instead of starting the pop animation on nothing.
void TutorialManager::SetMissionText(const std::string& text) {
    m_mission = text;
    if (auto* label = tutorialTextMission.Get()) {
        if (text.empty()) {
            label->ClearTextInstant();
        } else {
            label->SetTextAnimation(text);
        }
    }
}

void TutorialManager::SetMission(int current, int max) {
    SetMissionText(std::to_string(current) + " / " + std::to_string(max));
}

// Must run before the lesson's block starts. A count left at 3 of 3 by the lesson before would
// otherwise end a lesson with the same goal on its first check.
void TutorialManager::StartGoal(int goal) {
    tutorialMissionValue_max = goal;
    tutorialMissionValue_current = 0;
}

// Without run data the clock stands at its value before the lead-in, so a beat can still be
// computed.
float TutorialManager::Clock() const {
    return mainGamePlayData ? mainGamePlayData->gameTimeCounter
                            : MainGamePlayData::kClockBeforeLeadIn;
}

// player is a raw pointer that can outlast its object, so being non-null is not enough.
void TutorialManager::PlayFinalHit() {
    if (player && engine::IsAlive(player)) player->PlayFinalNoteHitVFX();
}

// A pooled object can be hit, returned and handed out again within one lesson, so the list may
// hold several handles to it. Inactive objects are passed over and an object is reported once.
std::vector<NoteBehaviourBase*> TutorialManager::LessonNotes() const {
    std::vector<NoteBehaviourBase*> live;
    for (const auto& handle : m_lessonNotes) {
        NoteBehaviourBase* note = handle.Get();
        if (note && note->gameObject()->activeSelf() &&
            std::find(live.begin(), live.end(), note) == live.end())
            live.push_back(note);
    }
    return live;
}

void TutorialManager::RecoverLessonNotes() {
    for (auto& handle : m_lessonNotes) ReturnToPool(handle.Get());
    m_lessonNotes.clear();
}

void TutorialManager::RecoverLessonRoads() {
    for (auto& handle : m_lessonRoads) ReturnToPool(handle.Get());
    m_lessonRoads.clear();
}

// Each Start to End stretch of pathNoteDatas becomes a road of its own: Start drops what was
// collected, Middle adds to it and End builds from it. The note and road objects are also stored
// in m_lessonNotes and m_lessonRoads for the later recovery.
PathRoad* TutorialManager::GeneratePathRoad(std::vector<NoteBehaviour_Path*>& notes) {
    const float t0 = Clock();
    std::vector<PathNoteData> working;
    PathRoad* last = nullptr;
    // The entry is a copy, so pathNoteDatas keeps its relative times and can be used again for the
    // next roads.
    for (PathNoteData entry : pathNoteDatas) {
        // With the clock at 5.0, an entry at 1.5 gets the beat 5.0 + 1.5 + 2.0 = 8.5.
        entry.beatTime = t0 + entry.beatTime + kSpawnDistance;
        switch (entry.notePathStat) {
            case PathStat::Start:
                working.clear();
                working.push_back(entry);
                break;
            case PathStat::Middle:
                working.push_back(entry);
                break;
            case PathStat::End: {
                working.push_back(entry);
                auto* road = TakeFromPool<PathRoad>(pathRoadTemplate);
                // Leaves the switch only: the entries after this End are still read.
                if (!road) break;
                road->gameObject()->SetActive(true);
                for (NoteBehaviour_Path* note : road->Init_ForTutorial(working)) {
                    notes.push_back(note);
                    m_lessonNotes.emplace_back(note);
                }
                m_lessonRoads.emplace_back(road);
                last = road;
                break;
            }
        }
    }
    return last;
}

// The block gets a handle and not this, so it can notice that the manager has been destroyed
// between two steps.
engine::Block TutorialManager::TryShowTutorial() {
    return TutorialBlock(engine::Handle<TutorialManager>(this));
}

// Runs the due lessons in the order normal, tap, path. The exit guard is made before the first
// yield, so from there on each way out clears the flag and recovers the lesson objects.
engine::Block TutorialManager::TutorialBlock(engine::Handle<TutorialManager> self) {
    TutorialManager* m = self.Get();
    if (!m) co_return;
    LeaveTutorialOnExit exit{self, [](TutorialManager& t) {
                                 t.m_isInTutorial = false;
                                 t.RecoverLessonNotes();
                                 t.RecoverLessonRoads();
                             }};
    m->m_isInTutorial = true;
    const RuntimeSongData* song = MainGamePlayData::currentSongData;
    // Tap and path lessons need a song that has such notes. The choice is made once here, before
    // the first wait, and is not repeated after a lesson.
    const bool showTap =
        song && !song->tapNoteDatas.empty() && !CheckIfTutorialShowed(TutorialType::Tap);
    bool showPath =
        song && !song->pathNoteDatas.empty() && !CheckIfTutorialShowed(TutorialType::Path);
    // Without a whole practice road no road would come and the lesson would wait for hits for
    // ever: it is left for a later run.
    if (showPath && (!PracticeRoad::IsComplete(m->pathNoteDatas) || !m->pathRoadTemplate)) {
        engine::Log::Error("TutorialManager: the path lesson is skipped: " +
                           std::string(m->pathRoadTemplate
                                           ? "the practice road has no Start to End road"
                                           : "there is no road template"));
        showPath = false;
    }
    m->ClearView();
    // The normal lesson does not look at the song, so it is due even when there is none.
    const bool showNormal = !CheckIfTutorialShowed(TutorialType::Normal);
    if (showNormal) {
        co_yield Tasklet::Sleep(1.0f);
        if (!(m = self.Get())) co_return;
        m->SetDescription(GameTerms::kWelcome);
        co_yield Tasklet::Sleep(2.0f);
        if (!(m = self.Get())) co_return;
        m->StartGoal(kNormalGoal);
        co_yield NormalLesson(self);
        if (!(m = self.Get())) co_return;
    }
    // With nothing due the block ends here, without the closing pause and without touching
    // isGameReady.
    if (!showTap && !showPath && !showNormal) {
        m->m_isInTutorial = false;
        co_return;
    }
    if (showTap) {
        co_yield Tasklet::Sleep(2.0f);
        if (!(m = self.Get())) co_return;
        m->StartGoal(kTapGoal);
        co_yield TapLesson(self);
        if (!(m = self.Get())) co_return;
    }
    if (showPath) {
        co_yield Tasklet::Sleep(2.0f);
        if (!(m = self.Get())) co_return;
        m->StartGoal(kPathGoal);
        co_yield PathLesson(self);
        if (!(m = self.Get())) co_return;
    }
    // The closing pause: practice notes hide and practice roads go back to their pool.
    MainGamePlayData::isGameReady = false;
    co_yield Tasklet::Sleep(1.5f);
    // The flag is static, so it is set back before the handle is read and does not depend on the
    // manager having lived through the pause.
    MainGamePlayData::isGameReady = true;
    if ((m = self.Get())) m->m_isInTutorial = false;
}

// Spawns one normal note per interval, moving through the lanes, until the goal is met. The timer
// starts at 0, so the first note comes after 1.875 s.
engine::Block TutorialManager::NormalLesson(engine::Handle<TutorialManager> self) {
    TutorialManager* m = self.Get();
    if (!m) co_return;
    m->SetDescription(GameTerms::kNoteNormalDes);
    m->SetMission(m->tutorialMissionValue_current, m->tutorialMissionValue_max);
    const float intervals[2] = {kNormalInterval, kNormalInterval};
    size_t interval = 0, lane = 0;
    float timer = 0.0f;
    while (m->tutorialMissionValue_current < m->tutorialMissionValue_max) {
        // The chart waits during the tutorial, so the lesson has to move the run clock itself;
        // otherwise the practice notes' beats would never come nearer.
        if (m->mainGamePlayData) m->mainGamePlayData->ForceStepGameTime();
        timer += engine::Time::deltaTime();
        if (timer > intervals[interval]) {
            // Subtracting keeps the overshoot: 1.885 leaves 0.010 for the next interval, so the
            // spacing does not drift with the frame rate.
            timer -= intervals[interval];
            interval = (interval + 1) % 2;
            if (auto* note = TakeFromPool<NoteBehaviour>(m->noteObjectTemplate)) {
                // An empty lane list falls back to Top, which also keeps the index from being used
                // on it.
                const NormalNoteTrack track =
                    m->randomTrackPool.empty() ? NormalNoteTrack::Top : m->randomTrackPool[lane];
                // With the clock at 1.0 the note's beat is 3.0, which gives the player 2 s to see
                // it come.
                note->Init(NormalNoteData(m->Clock() + kSpawnDistance, track));
                m->m_lessonNotes.emplace_back(note);
            }
            // Notes far enough apart take the next lane; a quick double would share one.
            if (intervals[interval] > 0.5f && !m->randomTrackPool.empty())
                lane = (lane + 1) % m->randomTrackPool.size();
        }
        co_yield nullptr;
        if (!(m = self.Get())) co_return;
    }
    // Further notes may still be on their way when the last needed hit lands; they are taken back
    // before the closing text.
    m->RecoverLessonNotes();
    m->SetDescription(GameTerms::kLessonComplete);
    m->SetMissionText("");
    m->PlayMissionCompleteFX();
    MarkTutorialShowed(TutorialType::Normal);
    m->PlayFinalHit();
}

// Shows the tap overlay page first and holds the lesson until that page has closed. Current is
// compared before the saved pointer is used, so a screens object that has been replaced is not
// called.
engine::Block TutorialManager::TapLesson(engine::Handle<TutorialManager> self) {
    if (IRunScreens* screens = IRunScreens::Current()) {
        co_yield screens->ShowOverlayPage(kTapOverlay, false);
        while (IRunScreens::Current() == screens && screens->IsOverlayPageLive(kTapOverlay))
            co_yield nullptr;
    }
    TutorialManager* m = self.Get();
    if (!m) co_return;
    m->SetDescription(GameTerms::kNoteTapDes);
    m->SetMission(m->tutorialMissionValue_current, m->tutorialMissionValue_max);
    // The first note comes 1.8125 s after the pause.
    float timer = 1.0f;
    co_yield Tasklet::Sleep(1.0f);
    for (;;) {
        // Read at the top of the loop, which covers both the sleep before it and the yield at its
        // end.
        if (!(m = self.Get())) co_return;
        if (m->tutorialMissionValue_current >= m->tutorialMissionValue_max) break;
        if (m->mainGamePlayData) m->mainGamePlayData->ForceStepGameTime();
        timer += engine::Time::deltaTime();
        if (timer > kTapInterval) {
            timer -= kTapInterval;
            if (auto* note = TakeFromPool<NoteBehaviour_Tap>(m->noteObjectTemplate_tap)) {
                note->Init(TapNoteData{m->Clock() + kSpawnDistance});
                m->m_lessonNotes.emplace_back(note);
            }
        }
        co_yield nullptr;
    }
    m->RecoverLessonNotes();
    m->PlayFinalHit();
    m->SetDescription(GameTerms::kFinish);
    m->SetMissionText("");
    m->PlayMissionCompleteFX();
    MarkTutorialShowed(TutorialType::Tap);
}

// Builds a fresh set of practice roads every 10 s until 64 hits are counted. The timer starts at
// 8.0, and roads from an earlier round are not recovered when new ones come.
engine::Block TutorialManager::PathLesson(engine::Handle<TutorialManager> self) {
    TutorialManager* m = self.Get();
    if (!m) co_return;
    m->SetDescription(GameTerms::kNotePathDes);
    m->SetMission(m->tutorialMissionValue_current, m->tutorialMissionValue_max);
    // The first roads come 2 s after the pause.
    float timer = kPathInterval - 2.0f;
    co_yield Tasklet::Sleep(1.0f);
    if (!(m = self.Get())) co_return;
    while (m->tutorialMissionValue_current < m->tutorialMissionValue_max) {
        if (m->mainGamePlayData) m->mainGamePlayData->ForceStepGameTime();
        timer += engine::Time::deltaTime();
        if (timer > kPathInterval) {
            timer -= kPathInterval;
            // Only filled because the method asks for it; the recovery below works from the
            // handles the method stored in the manager.
            std::vector<NoteBehaviour_Path*> notes;
            m->GeneratePathRoad(notes);
        }
        co_yield nullptr;
        if (!(m = self.Get())) co_return;
    }
    m->RecoverLessonRoads();
    m->RecoverLessonNotes();
    m->PlayFinalHit();
    m->SetDescription(GameTerms::kFinish);
    m->SetMissionText("");
    m->PlayMissionCompleteFX();
    MarkTutorialShowed(TutorialType::Path);
}

}  // namespace Game
