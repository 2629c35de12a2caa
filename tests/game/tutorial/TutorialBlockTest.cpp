#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "game/GameSceneFixture.h"
#include "game/run/RunScreens.h"
#include "game/songs/NormalNoteData.h"
#include "game/tutorial/TutorialManager.h"
#include "gamesystem/GamePlayController.h"
#include "support/LogCapture.h"

namespace {

using Game::MainGamePlayData;
using Game::NormalNoteTrack;
using Game::RuntimeSongData;
using Game::TutorialManager;
using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr float kFrame = 1.0f / 60.0f;
// Two frames: a wait that starts in a frame ends in the step after its time has passed.
constexpr float kTwoFrames = 2.0f * kFrame + 1e-4f;

// The English texts of the tutorial's terms (content/Localization/English.json).
const char* kWelcome = "Welcome, rider! Let's learn the moves.";
const char* kNormal = "Swipe towards the notes as they reach you.";
const char* kTap = "Tap anywhere when a tap note reaches you.";
const char* kPath = "Hold and follow the road with your finger.";
const char* kComplete = "Well done!";
const char* kFinish = "Finished!";

// A practice note as it was spawned: when (seconds of the run since its start), the run clock
// then, and the note's beat and lane point.
struct Spawn {
    float at;
    float clock;
    float beat;
    engine::Vector3 destination;
};

// A short chart of the game scene (one normal note, optionally tap notes and a path road) played
// with the autoplay player; every frame of the run is watched: the description's changes, the
// practice notes spawned, the closing pause and the start of the lead-in.
class TutorialBlock : public game_test::GameSceneTest {
  protected:
    TutorialBlock() {
        makeSong = [this] {
            chart = std::make_shared<RuntimeSongData>();
            chart->id = "Tutorial_Chart";
            chart->title = "Tutorial";
            chart->bpm = 120;
            chart->noteMinShowTime = 1.5f;
            chart->songPackType = Game::SongPackType::B;
            chart->normalNoteDatas.emplace_back(1.0f, NormalNoteTrack::Center);
            if (withTaps) chart->tapNoteDatas.push_back({2.0f});
            if (withPath) {
                chart->pathNoteDatas.push_back({3.0f, 0.0f, Game::PathStat::Start});
                chart->pathNoteDatas.push_back({4.0f, 0.0f, Game::PathStat::End});
            }
            chart->song(engine::AudioClip::Create("silence", 48000 * 12, 1, 48000));
            return chart.get();
        };
        onFrame = [this] { Watch(); };
    }

    TutorialManager* Tutorial() const { return run ? run->tutorialManager : nullptr; }

    void Watch() {
        if (!run || !app->IsInGame() || !Tutorial()) return;
        t += kFrame;
        TutorialManager* tutorial = Tutorial();
        if (firstTouch < 0 && Game::Player::isTutorialClosed()) firstTouch = t;
        if (tutorial->descriptionText() != lastDescription) {
            lastDescription = tutorial->descriptionText();
            if (!lastDescription.empty()) {
                descriptions.push_back(lastDescription);
                descriptionAt.push_back(t);
                if (auto* label = tutorial->tutorialTextDes.Get())
                    labelTexts.push_back(label->textComponent()->text());
            }
        }
        for (auto* note : tutorial->LessonNotes()) {
            const bool known = std::any_of(seen.begin(), seen.end(), [&](const auto& s) {
                return s.first == note && s.second == note->beatTime;
            });
            if (known) continue;
            seen.emplace_back(note, note->beatTime);
            spawns.push_back({t, run->gameTimeCounter, note->beatTime, note->destinationPos});
        }
        if (tutorial->isInTutorial()) {
            ++tutorialFrames;
            scoreMoved |= run->score != 0 || run->comboCount != 0 || run->hitCount != 0 ||
                          run->heartCount != MainGamePlayData::heartCountMax ||
                          !(run->tally == Game::RunTally{});
            invincible &= run->player->isInvincible();
        }
        if (!MainGamePlayData::isGameReady && firstTouch >= 0 && notReadyFrom < 0) notReadyFrom = t;
        if (MainGamePlayData::isGameReady && notReadyFrom >= 0 && notReadyUntil < 0)
            notReadyUntil = t;
        if (leadInAt < 0 && run->gameTimeCounter > -100.0f) {
            leadInAt = t;
            leadInClock = run->gameTimeCounter;
            inTutorialAtLeadIn = tutorial->isInTutorial();
        }
    }

    void MarkDone(const char* type) { provider->SetInt(std::string("TutorialStep_") + type, 1); }
    bool Done(const char* type) const {
        return provider->GetInt(std::string("TutorialStep_") + type, 0) != 0;
    }

    bool withTaps = false, withPath = false;
    std::shared_ptr<RuntimeSongData> chart;
    float t = 0, firstTouch = -1, notReadyFrom = -1, notReadyUntil = -1, leadInAt = -1;
    float leadInClock = 0;
    bool inTutorialAtLeadIn = true, scoreMoved = false, invincible = true;
    int tutorialFrames = 0;
    std::string lastDescription;
    std::vector<std::string> descriptions;
    std::vector<float> descriptionAt;
    std::vector<std::string> labelTexts;
    std::vector<std::pair<const void*, float>> seen;
    std::vector<Spawn> spawns;
};

TEST_F(TutorialBlock, AFirstRunOnANormalOnlySongWelcomesTeachesThreeNotesAndPausesBeforeTheLeadIn) {
    normalLessonDoneLater = false;
    ASSERT_TRUE(Play("", false));
    ASSERT_GE(firstTouch, 0.0f);
    ASSERT_THAT(descriptions, ElementsAre(kWelcome, kNormal, kComplete));
    // The label shows the language's font prefix before the text.
    ASSERT_EQ(labelTexts.size(), 3u);
    EXPECT_EQ(labelTexts[0],
              "<font=\"DejaVuSans\" material=\"DejaVuSans Material\">" + std::string(kWelcome));
    EXPECT_EQ(run->tutorialManager->tutorialTextDes->textComponent()->text(), "")
        << "cleared when the block has ended";
    // 1 s after the first touch the welcome, 2 s later the lesson.
    EXPECT_NEAR(descriptionAt[0] - firstTouch, 1.0f, kTwoFrames);
    EXPECT_NEAR(descriptionAt[1] - descriptionAt[0], 2.0f, kTwoFrames);
    // Three notes, 1.875 s apart, the first 1.875 s into the lesson, each 2 s ahead of the
    // clock, on Top, RightButtom and Left. Near -9999 the clock moves in float steps of about
    // 1 ms, so its values are compared with a tolerance. A fourth comes before the third
    // arrives (1.875 s < 2 s) and goes back to its pool unplayed when the lesson is complete.
    ASSERT_EQ(spawns.size(), 4u);
    EXPECT_TRUE(run->tutorialManager->LessonNotes().empty());
    EXPECT_NEAR(spawns[0].at - descriptionAt[1], 1.875f, kTwoFrames);
    EXPECT_NEAR(spawns[1].at - spawns[0].at, 1.875f, kTwoFrames);
    EXPECT_NEAR(spawns[2].at - spawns[1].at, 1.875f, kTwoFrames);
    for (const Spawn& s : spawns) {
        EXPECT_NEAR(s.beat - s.clock, 2.0f, 0.01f);
        EXPECT_LT(s.clock, -9000.0f) << "the chart's clock is not reached";
    }
    EXPECT_EQ(spawns[0].destination, engine::Vector3(0, 1, 0));
    EXPECT_EQ(spawns[1].destination, engine::Vector3(1, -1, 0));
    EXPECT_EQ(spawns[2].destination, engine::Vector3(-1, 0, 0));
    // Complete once the third note is hit, about 2 s after it came: marked, with the effects.
    EXPECT_NEAR(descriptionAt[2] - spawns[2].at, 2.0f, 0.1f);
    EXPECT_TRUE(Done("Normal"));
    EXPECT_FALSE(Done("Tap"));
    EXPECT_FALSE(Done("Path"));
    EXPECT_EQ(run->tutorialManager->missionCompleteCount(), 1);
    // The chart's own hit after the block counts toward no goal.
    EXPECT_EQ(run->tutorialManager->tutorialMissionValue_current, 3);
    // Then 1.5 s with the notes hidden, and the lead-in at once.
    ASSERT_GE(notReadyFrom, 0.0f);
    EXPECT_NEAR(notReadyFrom, descriptionAt[2], kTwoFrames);
    EXPECT_NEAR(notReadyUntil - notReadyFrom, 1.5f, kTwoFrames);
    EXPECT_NEAR(leadInAt, notReadyUntil, 1e-4f);
    EXPECT_FALSE(inTutorialAtLeadIn);
    EXPECT_NEAR(leadInClock, MainGamePlayData::preWaitingTime, kTwoFrames);
    // The lessons' hits changed no score, combo, hit count or hearts; the rider could not lose a
    // heart; the run itself then scored its one note.
    EXPECT_GT(tutorialFrames, 60 * 8);
    EXPECT_FALSE(scoreMoved);
    EXPECT_TRUE(invincible);
    EXPECT_EQ(run->LastGameResultInfo.score, 100000);
    EXPECT_EQ(run->hitCount, 1);
    EXPECT_TRUE(run->LastGameResultInfo.isFullCombo);
}

struct BlockCase {
    const char* name;
    std::vector<const char*> done;  // lessons already done
    bool taps, path;
    std::vector<std::string> shown;  // descriptions in order
    std::vector<const char*> doneAfter;
};

class TutorialBlockTable : public TutorialBlock, public testing::WithParamInterface<BlockCase> {};

TEST_P(TutorialBlockTable, TheLessonsDueForTheSongRunInOrderAndTheLeadInStartsWhenTheBlockEnds) {
    const BlockCase& c = GetParam();
    normalLessonDoneLater = false;
    for (const char* type : c.done) MarkDone(type);
    withTaps = c.taps;
    withPath = c.path;
    ASSERT_TRUE(Play("", false));
    EXPECT_THAT(descriptions, ElementsAreArray(c.shown));
    for (const char* type : c.doneAfter) EXPECT_TRUE(Done(type)) << type;
    ASSERT_GE(leadInAt, 0.0f);
    EXPECT_FALSE(inTutorialAtLeadIn);
    if (c.shown.empty()) {
        // Nothing due: no pause, the lead-in comes with the first touch.
        EXPECT_LE(leadInAt - firstTouch, kTwoFrames);
        EXPECT_LT(notReadyFrom, 0.0f);
        EXPECT_EQ(tutorialFrames, 0);
    } else {
        EXPECT_NEAR(notReadyFrom, descriptionAt.back(), kTwoFrames);
        EXPECT_NEAR(leadInAt - notReadyFrom, 1.5f, kTwoFrames);
    }
    EXPECT_FALSE(scoreMoved);
    EXPECT_EQ(run->LastGameResultInfo.score, 100000);
    EXPECT_TRUE(run->LastGameResultInfo.isFullCombo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialBlockTable,
    testing::Values(
        BlockCase{
            "FirstRunNormalOnly", {}, false, false, {kWelcome, kNormal, kComplete}, {"Normal"}},
        BlockCase{"FirstRunEveryKind",
                  {},
                  true,
                  true,
                  {kWelcome, kNormal, kComplete, kTap, kFinish, kPath, kFinish},
                  {"Normal", "Tap", "Path"}},
        BlockCase{"TapsLater", {"Normal"}, true, false, {kTap, kFinish}, {"Tap"}},
        BlockCase{"PathLater", {"Normal"}, false, true, {kPath, kFinish}, {"Path"}},
        BlockCase{"TapDonePathDue", {"Normal", "Tap"}, true, true, {kPath, kFinish}, {"Path"}},
        BlockCase{"PathDoneTapDue", {"Normal", "Path"}, true, true, {kTap, kFinish}, {"Tap"}},
        BlockCase{"AllDone", {"Normal", "Tap", "Path"}, true, true, {}, {}},
        BlockCase{"NormalDoneNoOtherKind", {"Normal"}, false, false, {}, {}}),
    [](const testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// Screens on which the tap lesson's overlay stays up until the test closes it; every other page
// change ends at once.
class HeldOverlayScreens : public Game::IRunScreens {
  public:
    engine::Block ShowFullPage(const std::string&) override { return Done(); }
    engine::Block ShowOverlayPage(const std::string& page, bool) override {
        shown.push_back(page);
        if (page == "Tutorial_NoteTap") tapOverlayLive = true;
        return Done();
    }
    engine::Block LeaveOverlayPage(const std::string&, float) override { return Done(); }
    bool IsOverlayPageLive(const std::string& page) override {
        return page == "Tutorial_NoteTap" && tapOverlayLive;
    }
    engine::Block PlayTransition(float) override { return Done(); }
    engine::Block ShowFirstDeathBox(const std::string&) override { return Done(); }
    void GoToNavigationPage(const std::string&) override {}
    void SetComboText(const std::string&) override {}
    void SetAndPlayParticleTier(int) override {}
    void StopComboParticles() override {}
    void TryResultDouble() override {}

    std::vector<std::string> shown;
    bool tapOverlayLive = false;

  private:
    static engine::Block Done() { co_return; }
};

TEST_F(TutorialBlock, TheTapLessonWaitsWhileItsOverlayPageIsUp) {
    auto screens = std::make_shared<HeldOverlayScreens>();
    // The overlay is the test's own stand-in, held for a set time: the scene's pages would
    // install their screens over it.
    withScreens = false;
    Game::IRunScreens::Install(screens);
    MarkDone("Normal");
    withTaps = true;
    float overlayAt = -1, closedAt = -1;
    onFrame = [&] {
        Watch();
        if (overlayAt < 0 && screens->tapOverlayLive) overlayAt = t;
        // The player reads it for 3 s and closes it.
        if (overlayAt >= 0 && closedAt < 0 && t - overlayAt >= 3.0f) {
            screens->tapOverlayLive = false;
            closedAt = t;
        }
    };
    ASSERT_TRUE(Play("", false));
    Game::IRunScreens::Install(nullptr);
    EXPECT_EQ(std::count(screens->shown.begin(), screens->shown.end(), "Tutorial_NoteTap"), 1);
    // 2 s after the first touch the overlay; the lesson's text once it is closed.
    ASSERT_GE(overlayAt, 0.0f);
    EXPECT_NEAR(overlayAt - firstTouch, 2.0f, kTwoFrames);
    ASSERT_THAT(descriptions, ElementsAre(kTap, kFinish));
    EXPECT_GE(descriptionAt[0], closedAt);
    EXPECT_NEAR(descriptionAt[0], closedAt, kTwoFrames);
    // Its first note 1.8125 s after the 1 s pause, then one every 2.8125 s, each tapped on its
    // beat 2 s later, before the next comes: three notes for the three taps.
    ASSERT_EQ(spawns.size(), 3u);
    EXPECT_NEAR(spawns[0].at - descriptionAt[0], 1.0f + 1.8125f, kTwoFrames);
    EXPECT_NEAR(spawns[1].at - spawns[0].at, 2.8125f, kTwoFrames);
    EXPECT_NEAR(spawns[2].at - spawns[1].at, 2.8125f, kTwoFrames);
    for (const Spawn& s : spawns) EXPECT_NEAR(s.beat - s.clock, 2.0f, 0.01f);
    EXPECT_TRUE(Done("Tap"));
}

// A finger held at the centre never reaches a practice note: the normal lesson goes on.
class UnplayedLesson : public TutorialBlock {
  protected:
    UnplayedLesson() {
        normalLessonDoneLater = false;
        HoldFingerAtCentre();
    }
};

TEST_F(UnplayedLesson, TheLanesRepeatAfterEightNotesAndMissedPracticeNotesCostNothing) {
    Play("", false, 60 * 25);
    ASSERT_GE(spawns.size(), 9u);
    std::vector<engine::Vector3> lanes;
    for (size_t i = 0; i < 9; ++i) lanes.push_back(spawns[i].destination);
    using V = engine::Vector3;
    EXPECT_THAT(lanes, ElementsAre(V(0, 1, 0), V(1, -1, 0), V(-1, 0, 0), V(1, 1, 0), V(0, -1, 0),
                                   V(-1, 1, 0), V(1, 0, 0), V(-1, -1, 0), V(0, 1, 0)));
    EXPECT_TRUE(run->tutorialManager->isInTutorial());
    EXPECT_EQ(run->tutorialManager->tutorialMissionValue_current, 0);
    EXPECT_EQ(run->tutorialManager->missionText(), "0 / 3");
    // Every passed note was missed without a heart, a combo break or a count.
    EXPECT_FALSE(scoreMoved);
    EXPECT_EQ(run->comboText, "");
}

TEST_F(UnplayedLesson, ARunQuitMidLessonLeavesTheLessonUnmarkedAndTheTutorialLeft) {
    bool quit = false;
    onFrame = [this, &quit] {
        Watch();
        if (!quit && spawns.size() >= 2) {
            quit = true;
            run->QuitGameToResult();
        }
    };
    ASSERT_TRUE(Play("", false, 60 * 30));
    ASSERT_TRUE(quit);
    EXPECT_FALSE(Done("Normal"));
    EXPECT_FALSE(run->tutorialManager->isInTutorial());
    EXPECT_EQ(run->tutorialManager->missionCompleteCount(), 0);
    // The lesson's notes went back to their pool with the run.
    EXPECT_TRUE(run->tutorialManager->LessonNotes().empty());
}

// Practice roads that build no road: the path lesson would wait for hits that cannot come.
struct RoadCase {
    const char* name;
    std::vector<Game::PathNoteData> road;
};

class IncompletePracticeRoad : public TutorialBlock,
                               public testing::WithParamInterface<RoadCase> {};

TEST_P(IncompletePracticeRoad, IsLoggedAndThePathLessonIsSkippedUnmarked) {
    testing_support::LogCapture log;
    MarkDone("Normal");
    withPath = true;
    bool set = false;
    onFrame = [this, &set] {
        if (!set && run && run->tutorialManager) {
            run->tutorialManager->pathNoteDatas = GetParam().road;
            set = true;
        }
        Watch();
    };
    ASSERT_TRUE(Play("", false));
    EXPECT_TRUE(descriptions.empty());
    EXPECT_FALSE(Done("Path"));
    EXPECT_LE(leadInAt - firstTouch, kTwoFrames);
    EXPECT_EQ(log.sink->Count("the path lesson is skipped", engine::LogLevel::Error), 1u);
    EXPECT_EQ(run->LastGameResultInfo.score, 100000);
}

using Game::PathStat;
INSTANTIATE_TEST_SUITE_P(
    Cases, IncompletePracticeRoad,
    testing::Values(RoadCase{"NoData", {}},
                    RoadCase{"NoEnd", {{0, 0, PathStat::Start}, {1, 0.2f, PathStat::Middle}}},
                    RoadCase{"EndBeforeAnyStart",
                             {{0, 0, PathStat::End}, {1, 0.2f, PathStat::Start}}}),
    [](const testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });

}  // namespace
