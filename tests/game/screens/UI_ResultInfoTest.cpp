/*
 * Pins down what the result page pays, shows and reports after a run. The coin formula and the
 * hit-rate text are called directly; the page tests all go through the fixture: NewResult sets the
 * run's outcome, ShowResult opens the page, and WaitForReveal steps it until its buttons may show.
 * What was paid is then read from Payments, which starts afresh with a new result, and from the
 * run's currency total, which keeps growing. Payment belongs to the result and not to the show, so
 * tests that open the page again first change to the song list and settle.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "ResultPageFixture.h"
#include "engine/DeviceBridge.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/services/VIPManager.h"
#include "utility/components/JuicyText.h"

namespace game_test {
namespace {

using Game::UI_ResultInfo;

// One row of the formula's table: what the run brought in, then the two numbers expected back.
struct CoinCase {
    const char* name;
    int packType;  // 0 A, 1 B, 2 C, 3 own music
    int coins;
    // A share of one, so 0.87 is 87%. It may come in above 1, and the formula then counts it as 1:
    // the row with 2.8 gets 10 coins for it, not 28, and pays 42 instead of 60.
    float hitRate;
    int score;
    bool fullCombo;
    int wantCoins;
    // Already part of wantCoins, not paid on top of it. A started ten thousand counts in full:
    // 73500 / 10000 = 7.35 gives 8.
    int wantFlyers;
};

// Worked by hand: flyers = ceil(score / 10000); sum = coins + ceil(10 x hit rate) + flyers
// (+ 10 on a full combo); paid = ceil(factor x sum) with the factor 1, 1.5, 2 or 2.5.
const CoinCase kCoinCases[] = {
    {"TypeBNoFullCombo", 1, 12, 0.87f, 73500, false, 44, 8},  // 12 + 9 + 8 = 29; 43.5 -> 44
    {"TypeAFull", 0, 12, 1.0f, 100000, true, 42, 10},         // 12 + 10 + 10 + 10
    {"TypeCHalf", 2, 5, 0.5f, 50000, false, 30, 5},           // 5 + 5 + 5 = 15; x2
    {"OwnMusic", 3, 5, 0.5f, 50000, false, 38, 5},            // 15 x 2.5 = 37.5 -> 38
    {"NothingAtAll", 0, 0, 0.0f, 0, false, 0, 0},
    {"OnePointIsOneFlyer", 0, 0, 0.01f, 1, false, 2, 1},  // 0 + 1 + 1
    {"ATenthIsOneCoin", 0, 0, 0.1f, 0, false, 1, 0},      // 0.1 x 10 is 1, not a hair above
    {"ARateAboveOneCountsAsOne", 0, 12, 2.8f, 100000, true, 42, 10},  // path notes past 1
};

class CoinFormula : public ::testing::TestWithParam<CoinCase> {};

// Rounding up happens for each part and once more after the factor, so float noise can cost a
// coin. The 0.1 row guards this: 0.1f lies slightly above 0.1, and a product carried in double
// would land just over 1 and round up to 2.
TEST_P(CoinFormula, PaysTheSumOfTheRunTimesTheSongTypesFactor) {
    const auto& c = GetParam();
    // The first argument can stay null because the pack type is handed to CalculateCoins on its
    // own.
    Game::GameResultInfo r(nullptr, c.fullCombo, c.hitRate, 1.0f, c.score, {},
                           {Game::Currency::Type::Coin, c.coins});
    const auto coins = UI_ResultInfo::CalculateCoins(r, c.packType);
    EXPECT_EQ(coins.coins, c.wantCoins);
    EXPECT_EQ(coins.scoreFlyers, c.wantFlyers);
}

// The row names become test names, so they have to be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Table, CoinFormula, ::testing::ValuesIn(kCoinCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The full combo flag wins over the rate: 1.2 with the flag reads "100%" and not "120.00%".
// Without the flag the decimals stay even when they are zero.
TEST(ResultHitRate, ReadsAHundredPercentOnAFullComboElseTwoDecimals) {
    EXPECT_EQ(UI_ResultInfo::HitRateText(0.87f, false), "87.00%");
    EXPECT_EQ(UI_ResultInfo::HitRateText(1.2f, true), "100%");
    EXPECT_EQ(UI_ResultInfo::HitRateText(0.0f, false), "0.00%");
}

// The fixture's song is of type 1, so 12 + 9 + 8 = 29 times 1.5 gives the 44 seen in the payment,
// the run's total and both labels.
TEST_F(ResultPageTest, TheRevealPaysTheCoinsShowsThemAndOffersTheDouble) {
    NewResult(12, 0.87f, 73500, false);
    ShowResult();
    ASSERT_TRUE(WaitForReveal());
    // A payment is an amount with the reason it is booked under. Comparing the whole list also
    // catches a second payment that should not be there.
    EXPECT_EQ(Payments(), (std::vector<std::pair<int, std::string>>{{44, "Result_Coin"}}));
    EXPECT_EQ(run.accumlateCurrencyAmount, 44);
    EXPECT_EQ(page->sodaAmountText->textComponent()->text(),
              "44<voffset=5><size=65%><sprite=0></size></voffset>");
    EXPECT_EQ(page->comboRateText->textComponent()->text(), "87.00%");
    EXPECT_EQ(page->scoreText->textComponent()->text(), "73500");
    EXPECT_EQ(page->songTitleText->text(), "<b>Slow Tide</b>\n<size=70%>Quill</size>");
    EXPECT_EQ(page->songTypeDifficaultytext->text(), "Normal");
    EXPECT_TRUE(page->IsDoubleAvailable);
    EXPECT_TRUE(Shown("Double"));
    // The icon stands before the number here, while the amount label above has it after the
    // number.
    EXPECT_EQ(page->doubleRewardValueText->textComponent()->text(),
              "<voffset=7><size=80%><sprite=0></size></voffset>44");
}

TEST_F(ResultPageTest, TheDoublePressedTwicePaysOnceAndTheRunDataDoesNotPayItAgain) {
    NewResult(12, 0.87f, 73500, false);
    ShowResult();
    ASSERT_TRUE(WaitForReveal());
    ASSERT_TRUE(ui.Tap("Result", "Result", "Double"));
    page->DoDoubleReward();       // a second press: already doubled
    Screens().TryResultDouble();  // what the run data does once the page has ended
    Settle();
    // The double is a further payment of the same 44 under its own reason, not one of 88. Neither
    // the second press nor the run data's call adds a third entry.
    EXPECT_EQ(Payments(), (std::vector<std::pair<int, std::string>>{{44, "Result_Coin"},
                                                                    {44, "Reward_Result_Double"}}));
    EXPECT_TRUE(page->IsDoubled());
    EXPECT_FALSE(Shown("Double"));
}

// An offer that was shown but not pressed is not lost: TryResultDouble pays it when the run data
// is done with the page. The second call finds the result already doubled, so the count stays at
// two.
TEST_F(ResultPageTest, AnOfferedDoubleLeftAloneIsPaidWhenTheRunDataClosesThePage) {
    NewResult(12, 0.87f, 73500, false);
    ShowResult();
    ASSERT_TRUE(WaitForReveal());
    Screens().TryResultDouble();
    Screens().TryResultDouble();
    EXPECT_EQ(Payments().size(), 2u);
    EXPECT_EQ(Payments().back(), (std::pair<int, std::string>{44, "Reward_Result_Double"}));
}

TEST_F(ResultPageTest, ADeclinedRewardPaysNothingAndLeavesTheButtonUp) {
    // Takes the place of the reward request and answers at once through the callback, so the
    // decline arrives within the tap.
    Game::VIPManager::InstallRewardRequest(
        [](Game::VIPManager::RewardCallback done, const std::string&, const std::string&) {
            done(Game::AdFactory::RewardResult::Declined);
        });
    NewResult(12, 0.87f, 73500, false);
    ShowResult();
    ASSERT_TRUE(WaitForReveal());
    ASSERT_TRUE(ui.Tap("Result", "Result", "Double"));
    Settle();
    // Only the coins of the reveal are there. As the result is not marked as doubled, the button
    // stays up for another try.
    EXPECT_EQ(Payments().size(), 1u);
    EXPECT_FALSE(page->IsDoubled());
    EXPECT_TRUE(Shown("Double"));
}

// The offer needs more than ten coins: 8 + 1 + 1 = 10 is refused and 9 + 1 + 1 = 11 is accepted.
// The third case has the same 11 coins, so only the first-run flag can be what withholds the
// offer.
TEST_F(ResultPageTest, NoDoubleForTenCoinsOrFewerOrOnTheFirstRun) {
    struct Case {
        const char* name;
        int coins;
        bool firstRun;
        bool offered;
    };
    // An easy song (factor 1): hit rate 0.1 and score 1 add 1 + 1 coins to those collected.
    song->SetSongPackType(Game::SongPackType::A);
    for (const Case c : {Case{"ten coins", 8, false, false}, Case{"eleven coins", 9, false, true},
                         Case{"first run", 9, true, false}}) {
        SCOPED_TRACE(c.name);
        // Written in every round, since the value would otherwise carry over from the case before.
        provider->SetInt(Game::MainGamePlayData::firstTimeFlag, c.firstRun ? 1 : 0);
        NewResult(c.coins, 0.1f, 1, false, 0.0f);
        ShowResult();
        ASSERT_TRUE(WaitForReveal());
        EXPECT_EQ(page->currentCoinCount, c.coins + 2);
        EXPECT_EQ(page->IsDoubleAvailable, c.offered);
        EXPECT_EQ(Shown("Double"), c.offered);
        // Leaves the page so that the next round's ShowResult is a real new show.
        Controller()->ChangePage("SongList_Full");
        Settle();
    }
}

TEST_F(ResultPageTest, ARunningCoinDoublePaysTwiceInOrderAndThenOffersTheDouble) {
    // Has to be set before the show, because the reveal pays the coins and asks for this on the
    // way.
    Game::ScreenServices::Current().isCoinRequireDouble = [] { return true; };
    NewResult(12, 0.87f, 73500, false);
    ShowResult();
    ASSERT_TRUE(WaitForReveal());
    ASSERT_TRUE(ui.Tap("Result", "Result", "Double"));
    Settle();
    // Each doubling adds the base 44 again. The pressed double does not build on the running one,
    // so the run brings 3 x 44 = 132 and not 4 x 44 = 176.
    EXPECT_EQ(
        Payments(),
        (std::vector<std::pair<int, std::string>>{
            {44, "Result_Coin"}, {44, "Result_Coin_RequireDouble"}, {44, "Reward_Result_Double"}}));
}

// Follows one result through two shows, then a fresh result with the same numbers, to show that
// what counts is whether this result was paid and not whether its values look new.
TEST_F(ResultPageTest, ASecondShowOfTheSameResultRevealsItAgainAndPaysNothing) {
    NewResult(12, 0.87f, 73500, false);
    ShowResult();
    ASSERT_TRUE(WaitForReveal());
    ASSERT_TRUE(ui.Tap("Result", "Result", "Double"));
    Settle();
    Controller()->ChangePage("SongList_Full");
    Settle();
    ShowResult();
    ASSERT_TRUE(WaitForReveal());
    EXPECT_EQ(page->scoreText->textComponent()->text(), "73500");
    EXPECT_EQ(Payments().size(), 2u);
    // 44 from the reveal and 44 from the double; the second show has added nothing.
    EXPECT_EQ(run.accumlateCurrencyAmount, 88);
    // Doubled already: not offered again for this result.
    EXPECT_FALSE(page->IsDoubleAvailable);
    EXPECT_FALSE(Shown("Double"));
    // A new result is paid again.
    Controller()->ChangePage("SongList_Full");
    Settle();
    NewResult(12, 0.87f, 73500, false);
    ShowResult();
    ASSERT_TRUE(WaitForReveal());
    EXPECT_EQ(Payments(), (std::vector<std::pair<int, std::string>>{{44, "Result_Coin"}}));
    // 88 from the first result plus 44 from this one. The payment list above holds just the new
    // entry.
    EXPECT_EQ(run.accumlateCurrencyAmount, 132);
}

TEST_F(ResultPageTest, TheResultEventNamesTheKindOfRunAndListsItsParametersInOrder) {
    struct Case {
        const char* name;
        bool battle, custom;
        const char* event;
        std::vector<std::string> keys;
    };
    const std::vector<std::string> all = {"SongId",  "SongName",    "SongType",
                                          "PackID",  "Progress",    "Score",
                                          "HitRate", "IsFullCombo", "Currency"};
    // A player's own music has no song id and no pack id, so both keys are left out altogether
    // rather than sent empty.
    const std::vector<std::string> own = {"SongName", "SongType",    "Progress", "Score",
                                          "HitRate",  "IsFullCombo", "Currency"};
    for (const auto& c : {Case{"song list", false, false, "SongList_Result", all},
                          Case{"battle", true, false, "Battle_Result", all},
                          Case{"own music", false, true, "CustomSong_Result", own}}) {
        SCOPED_TRACE(c.name);
        run.IsLastPlayBattle = c.battle;
        song->isCustomSong = c.custom;
        NewResult(12, 0.87f, 73500, false, 0.25f);
        ShowResult();
        // Two frames are enough for the event to go out; it does not wait for the reveal or for
        // the payment.
        ui.StepFrames(2);
        const auto got = ResultEvents();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].first, c.event);
        std::vector<std::string> keys;
        // The parameters are a list of pairs, so this keeps the order in which they were sent and
        // the comparison checks it.
        for (const auto& [k, v] : got[0].second) keys.push_back(k);
        EXPECT_EQ(keys, c.keys);
        const auto& p = got[0].second;
        // A key that is not there gives an empty std::any. Casting that throws, so a missing
        // parameter fails the test instead of passing as zero.
        auto value = [&](const std::string& key) {
            for (const auto& [k, v] : p)
                if (k == key) return v;
            return std::any();
        };
        EXPECT_EQ(std::any_cast<std::string>(value("SongName")), "Slow Tide");
        // any_cast wants exactly the stored type, so these casts also fix the types of the event's
        // values. The custom flag alone turns the type to 3; the song's pack type is not touched.
        EXPECT_EQ(std::any_cast<int32_t>(value("SongType")), c.custom ? 3 : 1);
        EXPECT_FLOAT_EQ(std::any_cast<float>(value("Progress")), 0.25f);
        EXPECT_EQ(std::any_cast<int32_t>(value("Score")), 73500);
        EXPECT_FLOAT_EQ(std::any_cast<float>(value("HitRate")), 0.87f);
        EXPECT_FALSE(std::any_cast<bool>(value("IsFullCombo")));
        // Own music pays 2.5 times 29.
        EXPECT_EQ(std::any_cast<int32_t>(value("Currency")), c.custom ? 73 : 44);
        if (!c.custom) {
            EXPECT_EQ(std::any_cast<std::string>(value("SongId")), "Chill_B_01");
            EXPECT_EQ(std::any_cast<std::string>(value("PackID")), "Pack_02_Chill");
        }
        // Lets this round's reveal finish before leaving, so nothing of it runs on into the next
        // case.
        ASSERT_TRUE(WaitForReveal());
        Controller()->ChangePage("SongList_Full");
        Settle();
    }
}

TEST_F(ResultPageTest, LeaveReplayAndDoubleShowOnlyAfterTheRevealAndReplayNeverAfterABattle) {
    for (bool battle : {false, true}) {
        SCOPED_TRACE(battle ? "battle" : "song list");
        run.IsLastPlayBattle = battle;
        // A share of 0.6 gives the slider some way to go, so the loop below sees many frames of an
        // unfinished reveal.
        NewResult(12, 0.87f, 73500, false, 0.6f);
        ShowResult();
        // Looks at every single frame, since a button that flashes up for one frame could already
        // be pressed.
        while (!page->IsRevealDone()) {
            ASSERT_FALSE(Shown("Leave"));
            ASSERT_FALSE(Shown("Replay"));
            ASSERT_FALSE(Shown("Double"));
            ui.StepFrames(1);
        }
        EXPECT_TRUE(Shown("Leave"));
        EXPECT_EQ(Shown("Replay"), !battle);
        EXPECT_TRUE(Shown("Double"));
        Controller()->ChangePage("SongList_Full");
        Settle();
    }
}

// The first show serves only to learn where the buttons will stand. The second presses those spots
// while the reveal is still running.
TEST_F(ResultPageTest, PressesWhereTheButtonsWillBeChangeNothingBeforeTheyShow) {
    NewResult(12, 0.87f, 73500, false);
    ShowResult();
    ASSERT_TRUE(WaitForReveal());
    const auto leave = ui.ScreenRect("Result", "Result", "Leave");
    const auto replay = ui.ScreenRect("Result", "Result", "Replay");
    const auto twice = ui.ScreenRect("Result", "Result", "Double");
    // The rectangles are optionals and are dereferenced below, so all three must have been found.
    ASSERT_TRUE(leave && replay && twice);
    Controller()->ChangePage("SongList_Full");
    Settle();
    NewResult(12, 0.87f, 73500, false);
    ShowResult();
    for (const auto& r : {*leave, *replay, *twice})
        ui.PressAt({r.x + r.width / 2, r.y + r.height / 2});
    // Proves that the presses really came before the end of the reveal; without it the checks that
    // follow would say little.
    EXPECT_FALSE(page->IsRevealDone());
    EXPECT_FALSE(run.resultPageEnd);
    EXPECT_FALSE(run.isDirectToGameWhileEnterLobby);
    EXPECT_FALSE(page->IsDoubled());
    ASSERT_TRUE(WaitForReveal());
    EXPECT_EQ(Payments(), (std::vector<std::pair<int, std::string>>{{44, "Result_Coin"}}));
    // Once shown, the leave button ends the page, and the replay button ends it for a replay.
    ASSERT_TRUE(ui.Tap("Result", "Result", "Leave"));
    EXPECT_TRUE(run.resultPageEnd);
    EXPECT_FALSE(run.isDirectToGameWhileEnterLobby);
    // Cleared by hand so that the next check shows the replay button setting it and not the leave
    // button's leftover.
    run.resultPageEnd = false;
    ASSERT_TRUE(ui.Tap("Result", "Result", "Replay"));
    EXPECT_TRUE(run.resultPageEnd);
    EXPECT_TRUE(run.isDirectToGameWhileEnterLobby);
}

// The slide's length follows the share, 0.4 in 0.4 s, and the times below count from the frame in
// which the payment is first seen.
TEST_F(ResultPageTest, AShareOfPointFourSlidesInPointFourSecondsAndNoneEndsAtOnce) {
    NewResult(12, 0.87f, 73500, false, 0.4f);
    ShowResult();
    auto* slider = page->comboRateSlider.Get();
    ASSERT_NE(slider, nullptr);
    // The slide starts once the coins have been paid (0.3 s count, 0.25 s, 0.25 s).
    int frames = 0;
    while (Payments().empty() && frames++ < 100) ui.StepFrames(1);
    ASSERT_FALSE(Payments().empty());
    // Just short of the 0.25 s pause after the payment, so the slider must still be at rest.
    ui.StepSeconds(0.24f);
    EXPECT_EQ(slider->value(), 0.0f);
    ui.StepSeconds(0.2f);  // about 0.2 s into the slide: half-way in time
    // The bounds are wide because the position half-way in time depends on the easing; they only
    // ask that the slider is neither at its start nor at its end.
    EXPECT_GT(slider->value(), 0.05f);
    EXPECT_LT(slider->value(), 0.35f);
    ui.StepSeconds(0.15f);  // 0.35 s
    EXPECT_LT(slider->value(), 0.4f);
    ui.StepSeconds(0.1f);  // 0.45 s: done
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    // The slide image has faded out entirely by the time the slider arrives.
    EXPECT_EQ(page->slideImg->color().a, 0.0f);

    Controller()->ChangePage("SongList_Full");
    Settle();
    NewResult(12, 0.87f, 73500, false, 0.0f);
    ShowResult();
    frames = 0;
    while (Payments().empty() && frames++ < 100) ui.StepFrames(1);
    // Past the 0.25 s pause, when a slide would have begun. The same slider stood at 0.4 before,
    // so this also shows that a new result sets it back.
    ui.StepSeconds(0.3f);
    EXPECT_EQ(slider->value(), 0.0f);
}

TEST_F(ResultPageTest, TheNewBestHintFollowsTheRunDatasFlag) {
    for (bool best : {true, false}) {
        // A static flag that the page reads when shown, so it must be set before ShowResult, and
        // it outlives the test unless it is put back.
        Game::MainGamePlayData::isLastGameHighScore = best;
        NewResult(12, 0.87f, 73500, false);
        ShowResult();
        ASSERT_TRUE(WaitForReveal());
        EXPECT_EQ(page->newHighScoreHint->activeSelf(), best);
        Controller()->ChangePage("SongList_Full");
        Settle();
    }
    Game::MainGamePlayData::isLastGameHighScore = false;
}

TEST_F(ResultPageTest, AFullHundredThousandShowsBothSignsTheFlawlessOneATenthLater) {
    song->SetSongPackType(Game::SongPackType::A);
    NewResult(12, 1.0f, 100000, true);
    ShowResult();
    // -1 means not seen yet; the first frame that shows a sign writes its time once, and later
    // frames leave it alone.
    float fullComboAt = -1, flawlessAt = -1, t = 0;
    for (; t < 8 && !page->IsRevealDone(); t += 0.05f) {
        ui.StepFrames(1);
        if (fullComboAt < 0 && page->fullComboSign->activeSelf()) fullComboAt = t;
        if (flawlessAt < 0 && page->perfectSign->activeSelf()) flawlessAt = t;
    }
    ASSERT_GE(fullComboAt, 0);
    ASSERT_GE(flawlessAt, 0);
    // The times are read in steps of 0.05 s, so the gap may be off by one step; the extra 0.001
    // absorbs float error.
    EXPECT_NEAR(flawlessAt - fullComboAt, 0.1f, 0.051f);
    EXPECT_EQ(Payments(), (std::vector<std::pair<int, std::string>>{{42, "Result_Coin"}}));
    EXPECT_EQ(page->comboRateText->textComponent()->text(), "100%");
}

TEST_F(ResultPageTest, TheRatingIsAskedOnceWhenAllowedAndTheDoubleIsStillOffered) {
    auto& services = Game::ScreenServices::Current();
    bool allowed = true;
    int asked = 0, marked = 0;
    services.allowToShowRate = [&] { return allowed; };
    services.showRateUsDialog = [&] { ++asked; };
    // Marking the rating as shown is what withdraws the permission, as the stored mark would. The
    // second show therefore asks nothing and both counters stay at 1.
    services.setRateShowed = [&] {
        ++marked;
        allowed = false;
    };
    // Not a seventh game (those open the coin-double offer once no rating is asked): the double
    // stays up either way.
    services.playGameTime = [] { return 11; };
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show);
        NewResult(12, 0.87f, 73500, false);
        ShowResult();
        ASSERT_TRUE(WaitForReveal());
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(marked, 1);
        EXPECT_TRUE(Shown("Double"));
        Controller()->ChangePage("SongList_Full");
        Settle();
    }
}

TEST_F(ResultPageTest, TheRatingGoesThroughTheDeviceBridgeAndIsNotAskedAgain) {
    // Without answers set: the reward offers' own rule (more than one song passed, not asked
    // yet) and the device bridge's prompt.
    provider->SetInt(Game::VIPManager::PP_PassSongTime, 2);
    // The bridge's count is shared by the whole process, so only the difference says what these
    // two shows did.
    const int before = engine::DeviceBridge::RateUsDialogCount();
    for (int show = 0; show < 2; ++show) {
        NewResult(12, 0.87f, 73500, false);
        ShowResult();
        ASSERT_TRUE(WaitForReveal());
        Controller()->ChangePage("SongList_Full");
        Settle();
    }
    EXPECT_EQ(engine::DeviceBridge::RateUsDialogCount() - before, 1);
    EXPECT_FALSE(Game::VIPManager::AllowToShowRate());
}

// Leaving early must not cost the player the coins: nothing is paid yet when the page is closed,
// and closing it pays the 44. The later show of the same result may then pay neither in its reveal
// nor on leaving.
TEST_F(ResultPageTest, APageClosedBeforeItsRevealPaidPaysTheCoinsOnceAsItLeaves) {
    NewResult(12, 0.87f, 73500, false);
    ShowResult();
    EXPECT_TRUE(Payments().empty());
    Controller()->ChangePage("SongList_Full");
    Settle();
    EXPECT_EQ(Payments(), (std::vector<std::pair<int, std::string>>{{44, "Result_Coin"}}));
    EXPECT_EQ(run.accumlateCurrencyAmount, 44);
    // Shown again for the same result: revealed, not paid again, on leaving either.
    ShowResult();
    ASSERT_TRUE(WaitForReveal());
    Controller()->ChangePage("SongList_Full");
    Settle();
    EXPECT_EQ(run.accumlateCurrencyAmount, 44);
}

}  // namespace
}  // namespace game_test
