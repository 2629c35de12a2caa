#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Block.h"
#include "engine/Handle.h"
#include "engine/ParticleSystem.h"
#include "game/songs/ChartEnums.h"
#include "game/songs/PathNoteData.h"
#include "gamesystem/ComponentLifeCycle.h"
#include "utility/components/JuicyText.h"

namespace engine {
class Text;
}
namespace QuillbeamGames {
class PoolableObject;
}

namespace Game {

class MainGamePlayData;
class NoteBehaviourBase;
class NoteBehaviour_Path;
class PathRoad;
class Player;

// Teaches the three kinds of notes inside a run, once per player each: normal notes in the
// first run, tap notes and path roads in the first run whose song has them. The run's play
// routine runs the tutorial block (TryShowTutorial) nested after the first touch and before the
// lead-in; while it runs the chart waits (the run clock stays near its start value and only the
// lessons step it), practice notes come from the pools, hits count toward the lesson's goal and
// change no score, combo, hit count or hearts, and the rider cannot lose a heart. A lesson is
// marked done in the preference store when it is complete; one left by quitting the run is not.
// Times are seconds (the lessons' timers count the engine's frame delta). Main thread only: the
// block is stepped once per frame by the run's tasklet.
class TutorialManager : public QuillbeamGames::GameSystem::ComponentLifeCycle {
  public:
    enum class TutorialType : int32_t { Normal = 0, Tap = 1, Path = 2 };

    // Key prefix of the done flags: "TutorialStep_" + the type's name.
    static constexpr const char* PP_Tutorial_Step = "TutorialStep_";

    // Goals: hits needed to finish each lesson.
    static constexpr int kNormalGoal = 3;
    static constexpr int kTapGoal = 3;
    static constexpr int kPathGoal = 64;
    // A practice note's beat lies this far ahead of the run clock when it spawns.
    static constexpr float kSpawnDistance = 2.0f;
    static constexpr float kNormalInterval = 1.875f;
    static constexpr float kTapInterval = 2.8125f;
    static constexpr float kPathInterval = 10.0f;

    // Lanes of the normal lesson, used in turn (never the centre).
    std::vector<NormalNoteTrack> randomTrackPool = {
        NormalNoteTrack::Top,      NormalNoteTrack::RightButtom, NormalNoteTrack::Left,
        NormalNoteTrack::RightTop, NormalNoteTrack::Buttom,      NormalNoteTrack::LeftTop,
        NormalNoteTrack::Right,    NormalNoteTrack::LeftButtom};
    // The practice road(s): Start, Middles, End each, beat times relative to the moment a road is
    // generated.
    std::vector<PathNoteData> pathNoteDatas;
    // Pooled templates of the practice notes and roads.
    QuillbeamGames::PoolableObject* noteObjectTemplate = nullptr;
    QuillbeamGames::PoolableObject* noteObjectTemplate_tap = nullptr;
    QuillbeamGames::PoolableObject* pathRoadTemplate = nullptr;
    // The description and the goal counter, and the description's text for the font prefix.
    engine::Handle<QuillbeamGames::JuicyText> tutorialTextDes;
    engine::Handle<QuillbeamGames::JuicyText> tutorialTextMission;
    engine::Handle<engine::Text> tutorialTextDesLabel;
    engine::Handle<engine::AudioSource> missionCompleteSFX;
    engine::Handle<engine::ParticleSystem> missionCompleteVFX;

    // Injected.
    Player* player = nullptr;
    MainGamePlayData* mainGamePlayData = nullptr;

    int tutorialMissionValue_max = 0;
    int tutorialMissionValue_current = 0;

    bool isInTutorial() const { return m_isInTutorial; }

    void Init() override;
    // Both labels emptied at once.
    void ClearView();
    // The tutorial block: the lessons that are due for the current song, then the closing pause.
    engine::Block TryShowTutorial();
    // A note was hit: one more toward the goal while the tutorial runs.
    void AddTutorialMissionValue();
    static bool CheckIfTutorialShowed(TutorialType type);
    static void MarkTutorialShowed(TutorialType type);
    void PlayMissionCompleteFX();
    // Builds the practice roads from `pathNoteDatas` on the run clock, appending their note
    // objects to `notes`; the last road built (nullptr when none).
    PathRoad* GeneratePathRoad(std::vector<NoteBehaviour_Path*>& notes);

    // What the labels say now, without the font prefix (empty when cleared).
    const std::string& descriptionText() const { return m_description; }
    const std::string& missionText() const { return m_mission; }
    // The lesson's live note objects (normal and path notes; tap notes list themselves), for
    // players that look for what to hit.
    std::vector<NoteBehaviourBase*> LessonNotes() const;
    // Times the completion effects were played (for tools and tests).
    int missionCompleteCount() const { return m_missionCompleteCount; }

    static std::string TypeName(TutorialType type);

  private:
    static engine::Block TutorialBlock(engine::Handle<TutorialManager> self);
    static engine::Block NormalLesson(engine::Handle<TutorialManager> self);
    static engine::Block TapLesson(engine::Handle<TutorialManager> self);
    static engine::Block PathLesson(engine::Handle<TutorialManager> self);
    // Description: the label's font prefix and the term's translation, with the pop.
    void SetDescription(const std::string& term);
    void SetMission(int current, int max);
    void SetMissionText(const std::string& text);
    void StartGoal(int goal);
    // The lesson's notes: the ones still live go back to their pools; the list is emptied.
    void RecoverLessonNotes();
    void RecoverLessonRoads();
    void PlayFinalHit();
    float Clock() const;

    bool m_isInTutorial = false;
    std::string m_description;
    std::string m_mission;
    std::vector<engine::Handle<NoteBehaviourBase>> m_lessonNotes;
    std::vector<engine::Handle<PathRoad>> m_lessonRoads;
    int m_missionCompleteCount = 0;
};

}  // namespace Game
