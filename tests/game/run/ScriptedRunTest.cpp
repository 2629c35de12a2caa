#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "game/GameSceneFixture.h"
#include "game/camera/CameraController.h"
#include "game/run/LevelManager.h"
#include "game/songs/NormalNoteData.h"
#include "gamesystem/GamePlayController.h"

namespace {

using Game::MainGamePlayData;
using Game::RuntimeSongData;

// A small chart played with a finger held at the centre of the screen: the rider stays on the
// centre lane, so centre notes are hit (Perfect, in the first frame after their beat) and notes
// on the right lane are missed. Misses are more than the 3 s of invincibility apart.
class ScriptedRun : public game_test::GameSceneTest {
  protected:
    ScriptedRun() {
        HoldFingerAtCentre();
        makeSong = [this] {
            chart = LaneChart("Test_Chart", centre, right);
            chart->score = storedScore;
            return chart.get();
        };
        onFrame = [this] {
            if (!run || !app->IsInGame()) return;
            if (run->heartCount != lastHearts) {
                hearts.push_back(run->heartCount);
                lastHearts = run->heartCount;
            }
            if (!clockAtPrompt.empty() && clockAfterPrompt < -1000 &&
                !app->GetGamePlayController()->IsContinueing()) {
                clockAfterPrompt = run->gameTimeCounter;
                heartsAfterPrompt = run->heartCount;
                musicAfterPrompt = run->audioController->IsMusicPlaying();
            }
            lastClock = run->gameTimeCounter;
        };
    }

    std::vector<float> centre = {1.0f, 1.5f, 2.0f, 4.0f, 17.0f};
    std::vector<float> right = {3.0f, 7.0f, 11.0f, 15.0f};
    float storedScore = 0;
    std::shared_ptr<RuntimeSongData> chart;
    std::vector<int> hearts;
    int lastHearts = MainGamePlayData::heartCountMax;
    float clockAfterPrompt = -9999, lastClock = 0;
    int heartsAfterPrompt = 0;
    bool musicAfterPrompt = true;
};

TEST_F(ScriptedRun, MissesCostHeartsTheLastOneOffersTheContinueAndAContinueRewindsFourSeconds) {
    ASSERT_TRUE(Play("", false));
    // Four misses, one heart each; the continue gives all four back.
    EXPECT_EQ(hearts, (std::vector<int>{3, 2, 1, 0, 4}));
    ASSERT_EQ(continues, 1);
    // The first death's box was up and confirmed by a tap on its one button.
    EXPECT_EQ(boxesAnswered, 1);
    EXPECT_GT(clockAtPrompt[0], 15.4f);
    EXPECT_LT(clockAtPrompt[0], 15.5f);
    EXPECT_NEAR(clockAfterPrompt, clockAtPrompt[0] - 4.0f, 0.05f);
    EXPECT_EQ(heartsAfterPrompt, 4);
    EXPECT_TRUE(musicAfterPrompt);
    // The five centre notes are hit; the result record says so.
    const auto& r = run->LastGameResultInfo;
    EXPECT_EQ(run->hitCount, 5);
    EXPECT_EQ(run->fullComboCount, 9);
    EXPECT_FLOAT_EQ(r.hitRate, 5.0f / 9.0f);
    EXPECT_FALSE(r.isFullCombo);
    EXPECT_EQ(r.score, run->GetScore());
    EXPECT_GT(r.score, 0);
    EXPECT_EQ(r.songData, chart.get());
    // The judgements as the notes made them: every hit Perfect, one miss per right-lane note,
    // one heart per miss and the one continue, accepted.
    Game::RunTally tally;
    tally.perfect = 5;
    tally.miss = 4;
    tally.maxCombo = 3;
    tally.heartsLost = 4;
    tally.continuesAccepted = 1;
    EXPECT_EQ(r.tally, tally);
    // The run ends 4.9 s after the last note, in the first frame past that time.
    EXPECT_FLOAT_EQ(run->gameEndingTime, 17.0f + 4.9f);
    EXPECT_GE(lastClock, run->gameEndingTime);
    EXPECT_LT(lastClock, run->gameEndingTime + 0.05f);
    // A first best score is stored.
    EXPECT_FLOAT_EQ(chart->score, static_cast<float>(r.score));
    EXPECT_TRUE(MainGamePlayData::isLastGameHighScore);
}

TEST_F(ScriptedRun, ARefusedContinueEndsTheRunLostAndKeepsABetterStoredScore) {
    acceptContinue = false;
    storedScore = 99999;
    ASSERT_TRUE(Play("", false));
    ASSERT_EQ(continues, 1);
    EXPECT_LT(lastClock, 16.0f);  // the run ended at the prompt
    EXPECT_LT(run->LastGameResultInfo.score, 99999);
    // The refused continue gives no hearts back and none are counted twice.
    const Game::RunTally& tally = run->LastGameResultInfo.tally;
    EXPECT_EQ(tally.perfect, 4);
    EXPECT_EQ(tally.miss, 4);
    EXPECT_EQ(tally.heartsLost, 4);
    EXPECT_EQ(tally.continuesAccepted, 0);
    EXPECT_EQ(tally.continuesDeclined, 1);
    EXPECT_FLOAT_EQ(chart->score, 99999.0f);  // not beaten: unchanged
    EXPECT_FALSE(MainGamePlayData::isLastGameHighScore);
    EXPECT_FALSE(chart->passed);
}

TEST_F(ScriptedRun, AContinueBeforeTheFourthSecondStopsTheMusicAndTheClockRunsOn) {
    centre = {6.0f};
    right = {1.0f};
    onFrame = [this, base = onFrame] {
        // One heart left from the start of the music, so the first miss ends it.
        if (run && app->IsInGame() && run->gameTimeCounter > 0 && run->gameTimeCounter < 0.1f)
            run->heartCount = 1;
        base();
    };
    ASSERT_TRUE(Play("", false));
    ASSERT_EQ(continues, 1);
    EXPECT_LT(clockAfterPrompt, 0.0f);
    EXPECT_FALSE(musicAfterPrompt);
    EXPECT_EQ(run->hitCount, 1);  // the centre note after the rewind is still hit
}

}  // namespace

namespace {

TEST_F(ScriptedRun, TheBeatNarrowsTheViewAndAContinueClosesItFromFiftyToForty) {
    auto pulse = onFrame;
    float minPulse = 100, maxPulse = 0, minAfter = 100, maxAfter = 0, firstAfter = -1;
    float maxRig = 0;
    int pulseFrames = 0, afterFrames = 0;
    onFrame = [&] {
        pulse();
        // The hit and hurt shakes move the rig too (their own test follows); still here, so
        // that what moves the rig is the following alone.
        if (auto* level = run ? run->levelManager : nullptr) {
            level->shakeStrengh = 0.0f;
            level->hurtShakeMagnetude = level->looseExplodeShakeMagnetude = 0.0f;
        }
        auto* controller = Game::CameraController::ExistingInstance();
        auto* camera = Game::CameraController::mainCam();
        auto* play = app->GetGamePlayController();
        if (!controller || !camera || !run || !app->IsInGame() || !play->IsGaming() ||
            play->IsPause() || play->IsContinueing() || run->gameTimeCounter <= 0)
            return;
        maxRig = std::max(maxRig, controller->transform()->position().Magnitude());
        const float fov = camera->fieldOfView;
        if (clockAtPrompt.empty() || run->gameTimeCounter > clockAfterPrompt + 1.6f) {
            minPulse = std::min(minPulse, fov);
            maxPulse = std::max(maxPulse, fov);
            ++pulseFrames;
        } else if (run->gameTimeCounter < clockAfterPrompt + 1.4f) {
            if (firstAfter < 0) firstAfter = fov;
            minAfter = std::min(minAfter, fov);
            maxAfter = std::max(maxAfter, fov);
            ++afterFrames;
        }
    };
    ASSERT_TRUE(Play("", false));
    ASSERT_EQ(continues, 1);
    ASSERT_GT(pulseFrames, 600);
    ASSERT_GT(afterFrames, 60);
    // Nothing stored: the fixed camera stays at the origin; the view pulses from 55 to 50.
    EXPECT_EQ(maxRig, 0.0f);
    EXPECT_GE(minPulse, 50.0f);
    EXPECT_LE(maxPulse, 55.0f);
    EXPECT_LT(minPulse, 50.5f);
    EXPECT_GT(maxPulse, 54.5f);
    // After the continue the view closes in, quickly at first (an out-cubic ease over 1.5 s).
    EXPECT_GT(firstAfter, 47.0f);
    EXPECT_LE(maxAfter, 50.0f);
    EXPECT_GE(minAfter, 40.0f);
    EXPECT_LT(minAfter, 40.5f);
}

}  // namespace
