#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "game/GameFixture.h"
#include "game/run/MainGamePlayData.h"
#include "gamesystem/GamePlayController.h"

namespace {

using Game::MainGamePlayData;
using Rating = Game::NoteBehaviourBase::NoteRating;

// A run data set up as the note generation leaves it for a chart of `notes` counted notes of
// weight 1: score_Full is the sum of their combo ratios.
class RunScoring : public game_test::GameTest {
  protected:
    void SetUpChart(int notes) {
        run->fullComboCount = notes;
        run->score_Full = WorkedScoreFull(notes);
        run->heartCount = MainGamePlayData::heartCountMax;
    }
    // Worked by hand: the ratios rise evenly from 1 (first note) to 6 (last), so they average
    // 3.5; a lone note weighs 1.
    //   0 notes: 0   1: 1   2: 1 + 6 = 7   3: 1 + 3.5 + 6 = 10.5   4: 1 + 8/3 + 13/3 + 6 = 14
    //   11: 1 + 1.5 + 2 + ... + 6 = 38.5   20: 20 x 3.5 = 70
    static float WorkedScoreFull(int notes) {
        static const std::map<int, float> kSums = {{0, 0.0f},  {1, 1.0f},   {2, 7.0f},  {3, 10.5f},
                                                   {4, 14.0f}, {11, 38.5f}, {20, 70.0f}};
        return kSums.at(notes);
    }
    void Hit(Rating rating, float factor = 1.0f) {
        run->AddScore(factor);
        run->AddCombo(rating);
        run->AddHit();
    }
    std::shared_ptr<MainGamePlayData> run = std::make_shared<MainGamePlayData>();
};

TEST(ComboRatio, RisesEvenlyFromOneForTheFirstNoteToSixForTheLast) {
    struct Case {
        float position;
        int count;
        float ratio;  // worked by hand: position x 5 / (count - 1) + 1
    };
    for (const Case& c : {
             Case{0, 11, 1.0f},   // the first note
             Case{10, 11, 6.0f},  // the last note
             Case{5, 11, 3.5f},   // 5 x 5 / 10 + 1
             Case{1, 5, 2.25f},   // 1 x 5 / 4 + 1
             Case{1, 2, 6.0f},    // the second of two is the last
             Case{0, 1, 1.0f},    // a lone note
             Case{0, 0, 1.0f},    // no counted note: nothing divides by zero
         }) {
        EXPECT_FLOAT_EQ(MainGamePlayData::ComboRatio(c.position, c.count), c.ratio)
            << c.position << " of " << c.count;
    }
}

TEST_F(RunScoring, StartUpInjectsTheRunAndApplicationControllersIntoTheRunData) {
    auto* app = Boot({run});
    ASSERT_TRUE(app->IsInit());
    ASSERT_NE(app->GetGamePlayController(), nullptr);
    EXPECT_EQ(run->gamePlayController(), app->GetGamePlayController());
    EXPECT_EQ(run->applicationController(), app);
}

TEST_F(RunScoring, AFlawlessChartReachesTheFullScoreAndOneHitItsShare) {
    SetUpChart(11);
    EXPECT_FLOAT_EQ(run->score_Full, 38.5f);
    Hit(Rating::Perfect);
    EXPECT_EQ(run->GetScore(), 2598);  // ceil(100000 / 38.5)
    for (int i = 1; i < 11; ++i) Hit(Rating::Perfect);
    EXPECT_EQ(run->GetScore(), 100000);
    EXPECT_EQ(run->comboCount, 11);
}

TEST_F(RunScoring, AGoodFirstHitAddsTwoThirdsOfItsShare) {
    SetUpChart(11);
    Hit(Rating::Good, 0.66f);
    // The first note weighs 1 of 38.5: 100000 / 38.5 = 2597.4026, two thirds (0.66) of it
    // 1714.2857.
    EXPECT_NEAR(run->score, 1714.2857f, 0.01f);
}

TEST_F(RunScoring, EachCrossingOfAQuarterGivesBackOneHeartUpToFour) {
    SetUpChart(11);
    run->heartCount = 1;
    run->score = 24000;
    run->lastScore = 24000;
    run->AddScore(1.0f);  // crosses 25000
    EXPECT_EQ(run->heartCount, 2);
    run->score = 49999;
    run->AddScore(30.0f);  // crosses 50000 and 75000 in one hit: one heart
    EXPECT_GT(run->score, 75000.0f);
    EXPECT_EQ(run->heartCount, 3);
    run->heartCount = 4;
    run->score = 99000;
    run->lastScore = 74000;
    run->AddScore(1.0f);
    EXPECT_EQ(run->heartCount, 4);
    EXPECT_FLOAT_EQ(run->lastScore, run->score);
}

TEST_F(RunScoring, TheComboTextNamesCountAndRatingThenFullComboAndFlawless) {
    SetUpChart(20);
    run->noteRateColor = {{1, 0, 0, 1}, {0, 1, 0.5f, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 11; ++i) Hit(Rating::Perfect);
    Hit(Rating::Good, 0.66f);
    EXPECT_EQ(run->comboText, "12\n<color=#00FF80><size=50%>Good</size></color>");
    run->ResetCombo(true);
    EXPECT_EQ(run->comboText, "Miss");
    EXPECT_EQ(run->comboCount, 0);

    SetUpChart(3);
    run->score = 0;
    run->comboCount = 2;
    run->AddCombo(Rating::Perfect);
    EXPECT_EQ(run->comboText, "<size=60%><color=#FDA3FF>Full Combo</color></size>");
    run->score = 100000;
    run->AddCombo(Rating::OK);
    EXPECT_EQ(run->comboText, "<size=60%><color=#62F9FF>Flawless</color></size>");
}

TEST_F(RunScoring, ScoreIsCappedAndNeverNegative) {
    SetUpChart(2);
    run->score = 123456;
    EXPECT_EQ(run->GetScore(), 100000);
    run->score = -5;
    EXPECT_EQ(run->GetScore(), 0);
    run->score = 10.2f;
    EXPECT_EQ(run->GetScore(), 11);
}

TEST_F(RunScoring, ChartsWithNoOrOneCountedNoteNeverDivideByZero) {
    SetUpChart(0);
    run->AddScore(1.0f);
    run->AddCombo(Rating::Perfect);
    EXPECT_EQ(run->GetScore(), 0);
    EXPECT_TRUE(std::isfinite(run->score));
    SetUpChart(1);
    EXPECT_FLOAT_EQ(run->score_Full, 1.0f);
    Hit(Rating::Perfect);
    EXPECT_EQ(run->GetScore(), 100000);
    run->ScreenShotGameResultInfo();
    EXPECT_TRUE(std::isfinite(run->LastGameResultInfo.hitRate));
}

TEST_F(RunScoring, MissesCostHeartsAndTheLastOneFailsTheRun) {
    SetUpChart(11);
    auto controller =
        std::make_shared<QuillbeamGames::GameSystem::GamePlayController>(nullptr, run.get());
    run->SetGamePlayController(controller.get());
    run->heartCount = 2;
    Hit(Rating::Perfect);
    run->OnNoteMiss({0, 0, 0});
    EXPECT_EQ(run->heartCount, 1);
    EXPECT_EQ(run->comboCount, 0);
    EXPECT_FALSE(controller->IsFailed());
    run->OnNoteMiss({0, 0, 0});
    EXPECT_EQ(run->heartCount, 0);
    EXPECT_TRUE(controller->IsFailed());
}

TEST_F(RunScoring, TheTallyCountsEachJudgementTheLongestComboAndOnlyHeartsThatWereThere) {
    SetUpChart(11);
    run->heartCount = 2;
    Hit(Rating::Perfect);
    Hit(Rating::Good, 0.66f);
    Hit(Rating::OK, 0.33f);
    run->OnNoteMiss({0, 0, 0});
    Hit(Rating::Good, 0.66f);
    run->OnNoteMiss({0, 0, 0});  // the last heart
    run->OnNoteMiss(
        {0, 0, 0});  // a note missed before the failure takes hold: no heart left to lose
    EXPECT_EQ(run->heartCount, -1);
    run->ScreenShotGameResultInfo();
    const Game::RunTally& tally = run->LastGameResultInfo.tally;
    EXPECT_EQ(tally.perfect, 1);
    EXPECT_EQ(tally.good, 2);
    EXPECT_EQ(tally.ok, 1);
    EXPECT_EQ(tally.miss, 3);
    EXPECT_EQ(tally.maxCombo, 3);
    EXPECT_EQ(tally.heartsLost, 2);
    // The next run starts from nothing; the last result keeps its snapshot.
    run->OnGameValueReset();
    EXPECT_EQ(run->tally, Game::RunTally{});
    EXPECT_EQ(run->LastGameResultInfo.tally.miss, 3);
}

TEST_F(RunScoring, TheResultRecordFollowsTheCountersAndPathHitsDoNotMakeAFullCombo) {
    SetUpChart(4);
    run->nodeTimeRange = {1, 10};
    for (int i = 0; i < 3; ++i) Hit(Rating::Perfect);
    run->AddPathHit(false);  // a path note that does not count
    run->gameTimeCounter = 5;
    run->accumlateCurrencyAmount = 7;
    run->ScreenShotGameResultInfo();
    const auto& r = run->LastGameResultInfo;
    EXPECT_FLOAT_EQ(r.hitRate, 1.0f);  // 4 hits over 4 counted notes, as the rate is computed
    EXPECT_FALSE(r.isFullCombo);       // one counted note was never hit
    EXPECT_FLOAT_EQ(r.playTimeCompleteProgress, 0.5f);
    EXPECT_EQ(r.currency.amount, 7);
    EXPECT_EQ(r.score, run->GetScore());
    Hit(Rating::Perfect);
    run->ScreenShotGameResultInfo();
    EXPECT_TRUE(run->LastGameResultInfo.isFullCombo);
}

}  // namespace
