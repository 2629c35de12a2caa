#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ResultPageFixture.h"
#include "engine/ui/Graphic.h"
#include "game/screens/UI_CurrencyBar.h"
#include "game/screens/UI_UserLevelUp.h"
#include "utility/components/JuicyText.h"
#include "viewsystem/UIPlayerInput.h"
#include "viewsystem/ViewElement.h"

namespace game_test {
namespace {

using Game::PlayerLevelValues;
using Game::UI_TopBar;

class TopBarTest : public ResultPageTest {
  protected:
    // The level after a new best of the run: its calculation is not shown at once.
    void SetLevel(PlayerLevelValues v) {
        level = v;
        Game::ScreenServices::Current().playerLevel = [this] { return level; };
        Game::ScreenServices::Current().OnPlayerLevelLoaded.Invoke(false);
    }
    std::string LevelLabel() const { return bar->levelText->text(); }
    std::string ExpLabel() const { return bar->expText->text(); }
    // Shows the result of a run that scored nothing (no flyers, no slide) and steps until the
    // experience run has put the level before the run on the bar; false when it does not.
    bool StartExperienceRun(float seconds = 3.0f) {
        song->SetSongPackType(Game::SongPackType::A);
        NewResult(0, 0.0f, 0, false, 0.0f);
        ShowResult();
        const std::string before = UI_TopBar::LevelText(level.LastLevel);
        for (float t = 0; t < seconds; t += 0.05f) {
            if (LevelLabel() == before) return true;
            ui.StepFrames(1);
        }
        return false;
    }
    bool TipShown() const {
        auto* tip = ui.Find("UserLevelUp", "UserLevelUp", "ClickTip");
        return tip && tip->activeInHierarchy();
    }
    PlayerLevelValues level;
};

TEST_F(TopBarTest, WithoutALevelUpTheBarSlidesToTheNewExperienceInPointEightSeconds) {
    // Level 2 of 62000: 12000 before the run, 45000 after it.
    SetLevel({2, 45000, 62000, 2, 12000, 62000});
    ASSERT_TRUE(StartExperienceRun());
    // The bar starts from where the run left it (its tween takes its first step at once).
    EXPECT_NEAR(bar->bar(), 12000.0f / 62000.0f, 0.05f);
    ui.StepSeconds(0.4f);
    EXPECT_GT(bar->bar(), 12000.0f / 62000.0f);
    EXPECT_LT(bar->bar(), 45000.0f / 62000.0f);
    ui.StepSeconds(0.3f);  // 0.7 s
    EXPECT_LT(bar->bar(), 45000.0f / 62000.0f);
    ui.StepSeconds(0.15f);  // 0.85 s
    EXPECT_FLOAT_EQ(bar->bar(), 45000.0f / 62000.0f);
    EXPECT_EQ(ExpLabel(), "45000/62000");
    EXPECT_EQ(LevelLabel(), "<cspace=-3><voffset=13><size=25>Lv </size></voffset></cspace>2");
    Settle(2.0f);
    EXPECT_FALSE(Live("UserLevelUp"));
    EXPECT_TRUE(page->IsRevealDone());
}

TEST_F(TopBarTest, ALevelUpFillsToOneShowsTheOverlayAndItsTipThenWaitsForTheTap) {
    // Level 1 with 30000 of 55000 before the run; level 2 with 45000 of 62000 after it.
    SetLevel({2, 45000, 62000, 1, 30000, 55000});
    // Before the experience run the bar shows nothing of the new level.
    song->SetSongPackType(Game::SongPackType::A);
    NewResult(0, 0.0f, 0, false, 0.0f);
    ShowResult();
    EXPECT_EQ(LevelLabel(), "");
    EXPECT_FLOAT_EQ(bar->bar(), 0.0f);
    Controller()->ChangePage("SongList_Full");
    Settle();
    ASSERT_TRUE(StartExperienceRun());
    EXPECT_NEAR(bar->bar(), 30000.0f / 55000.0f, 0.05f);
    ui.StepSeconds(0.85f);
    // Full, then emptied for the new level as the overlay comes.
    EXPECT_FLOAT_EQ(bar->bar(), 0.0f);
    EXPECT_EQ(ExpLabel(), "0/62000");
    float shownAt = -1;
    float t = 0;
    for (; t < 3 && !TipShown(); t += 0.05f) {
        if (shownAt < 0 && ui.StateOf("UserLevelUp", "UserLevelUp").showed) shownAt = t;
        ui.StepFrames(1);
    }
    ASSERT_TRUE(Live("UserLevelUp"));
    ASSERT_GE(shownAt, 0);
    ASSERT_TRUE(TipShown());
    EXPECT_NEAR(t - shownAt, 0.4f, 0.11f);
    auto* overlay = Controller()->GetInjectionInstance<Game::UI_UserLevelUp>();
    ASSERT_NE(overlay, nullptr);
    ui.StepSeconds(0.6f);
    EXPECT_EQ(overlay->levelText()->textComponent()->text(),
              "<cspace=-3><voffset=35><size=65%>Lv </size></voffset></cspace>2");
    // Nothing goes on until the tap.
    ui.StepSeconds(3.0f);
    EXPECT_TRUE(Live("UserLevelUp"));
    EXPECT_TRUE(bar->IsWaitingForLevelUpTap());
    EXPECT_FALSE(page->IsRevealDone());
    EXPECT_FLOAT_EQ(bar->bar(), 0.0f);
    ASSERT_TRUE(ui.Tap("UserLevelUp", "UserLevelUp", "ClickTip"));
    Settle(1.2f);
    EXPECT_FALSE(Live("UserLevelUp"));
    EXPECT_FLOAT_EQ(bar->bar(), 45000.0f / 62000.0f);
    EXPECT_EQ(ExpLabel(), "45000/62000");
    EXPECT_EQ(LevelLabel(), UI_TopBar::LevelText(2));
    Settle(1.0f);
    EXPECT_TRUE(page->IsRevealDone());
}

TEST_F(TopBarTest, ARunWithoutANewBestShowsNoLevelUpFromOlderValues) {
    // The values before the start-up calculation (level 0) and no calculation in this run.
    level = {2, 45000, 62000, 0, 0, 0};
    Game::ScreenServices::Current().playerLevel = [this] { return level; };
    song->SetSongPackType(Game::SongPackType::A);
    NewResult(0, 0.0f, 0, false, 0.0f);
    ShowResult();
    ASSERT_TRUE(WaitForReveal());
    ui.StepSeconds(1.0f);
    EXPECT_FALSE(Live("UserLevelUp"));
    EXPECT_EQ(LevelLabel(), UI_TopBar::LevelText(2));
    EXPECT_FLOAT_EQ(bar->bar(), 45000.0f / 62000.0f);
    EXPECT_EQ(ExpLabel(), "45000/62000");
}

TEST_F(TopBarTest, AQuitRunShowsTheCurrentValuesAtOnceAndRunsNoExperience) {
    SetLevel({2, 45000, 62000, 1, 30000, 55000});
    run.isQuit = true;
    song->SetSongPackType(Game::SongPackType::A);
    NewResult(0, 0.0f, 0, false, 0.0f);
    ShowResult();
    EXPECT_EQ(LevelLabel(), UI_TopBar::LevelText(2));
    EXPECT_FLOAT_EQ(bar->bar(), 45000.0f / 62000.0f);
    EXPECT_EQ(ExpLabel(), "45000/62000");
    EXPECT_EQ(bar->UpdateExpAnimation(), nullptr);
    ASSERT_TRUE(WaitForReveal());
    EXPECT_FALSE(Live("UserLevelUp"));
    EXPECT_EQ(LevelLabel(), UI_TopBar::LevelText(2));
}

TEST_F(TopBarTest, TheRankReadsNoneSignedOutOrWithoutARankAndTheRankOnceLoaded) {
    struct Case {
        const char* name;
        bool signedIn;
        std::optional<int64_t> rank;
        const char* want;
    };
    for (const auto& c :
         {Case{"signed out", false, 3, "# --"}, Case{"signed in, ranked", true, 3, "#3"},
          Case{"signed in, no entry", true, 0, "# --"},
          Case{"signed in, load failed", true, std::nullopt, "# --"}}) {
        SCOPED_TRACE(c.name);
        auto& services = Game::ScreenServices::Current();
        services.isSignedIn = [&c] { return c.signedIn; };
        int loads = 0;
        services.loadPlayerRank = [&c, &loads](auto done) {
            ++loads;
            done(c.rank);
        };
        bar->UpdateRank();
        EXPECT_EQ(bar->leaderBoardRankText->text(), c.want);
        EXPECT_EQ(loads, c.signedIn ? 1 : 0);
    }
}

TEST_F(TopBarTest, TheOfflineBoardRanksTheSignedInPlayer) {
    // No answer set: the game service's own (the offline board, signed in at start-up) with the
    // player system's board id, which has no player system here: no rank.
    bar->UpdateRank();
    EXPECT_EQ(bar->leaderBoardRankText->text(), "# --");
}

TEST_F(TopBarTest, ItsLeaderboardButtonShowsTheBubbleAndOpensTheBoardView) {
    int opened = 0;
    Game::ScreenServices::Current().showPlayerLeaderBoard = [&] { ++opened; };
    ShowResult();
    Settle();
    // The bar is an item of the view state "Result", whose name its page shares.
    const auto rank = ViewSystem::UIPlayerInput::ScreenRectOf(*bar->gameObject()->Find("Rank"));
    ASSERT_TRUE(rank);
    ui.PressAt({rank->x + rank->width / 2, rank->y + rank->height / 2});
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(Live("MessageBubble"));
}

TEST_F(TopBarTest, ItsScoreBarExplainsTheScoreAndItsSettingsButtonOpensTheSettings) {
    ShowResult();
    Settle();
    auto press = [&](const char* path) {
        const auto r = ViewSystem::UIPlayerInput::ScreenRectOf(*bar->gameObject()->Find(path));
        ASSERT_TRUE(r);
        ui.PressAt({r->x + r->width / 2, r->y + r->height / 2});
    };
    press("ScoreBar");
    ui.StepFrames(2);
    EXPECT_TRUE(Live("MessageBubble"));
    Settle();
    press("Setting");
    Settle();
    EXPECT_TRUE(Live("SettingWindow"));
}

TEST_F(TopBarTest, TheLobbyPagesShowABarWithTheCurrentLevelAtOnce) {
    level = {2, 45000, 62000, 1, 30000, 55000};
    Game::ScreenServices::Current().playerLevel = [this] { return level; };
    for (const char* page : {"SongList_Full", "Store", "Skin", "Battle", "Workshop"}) {
        SCOPED_TRACE(page);
        Controller()->ChangePage(page);
        Settle();
        auto* lobbyBar = ui.Find("Welcome", "TopBar");
        ASSERT_NE(lobbyBar, nullptr);
        EXPECT_TRUE(lobbyBar->activeInHierarchy());
        auto* shown = lobbyBar->GetComponent<UI_TopBar>();
        EXPECT_EQ(shown->levelText->text(), UI_TopBar::LevelText(2));
        EXPECT_FLOAT_EQ(shown->bar(), 45000.0f / 62000.0f);
        EXPECT_EQ(shown->expText->text(), "45000/62000");
        EXPECT_EQ(shown->leaderBoardRankText->text(), "# --");
    }
    // The result page has the bar the result page's reveal runs (the unique one).
    ShowResult();
    Settle();
    EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
    auto* lobbyBar = ui.Find("Welcome", "TopBar");
    EXPECT_TRUE(!lobbyBar || !lobbyBar->activeInHierarchy());
}

TEST_F(TopBarTest, TheCoinCounterPopsOnGainsAndIsSetAtOnceOnSpendsAndZeroChanges) {
    Game::Currency coins;
    coins.amount = 10;
    auto* counter = bar->currencyBar.Get();
    ASSERT_NE(counter, nullptr);
    counter->Bind(&coins);
    auto* label = counter->juicyText.Get();
    EXPECT_EQ(label->textComponent()->text(), "10");
    coins.Add(5);
    EXPECT_EQ(label->textComponent()->text(), "15");
    // The pop starts the label large.
    ui.StepFrames(1);
    EXPECT_GT(label->textComponent()->transform()->localScale().x, 1.01f);
    ui.StepSeconds(1.0f);
    coins.Consume(3);
    EXPECT_EQ(label->textComponent()->text(), "12");
    ui.StepFrames(1);
    EXPECT_FLOAT_EQ(label->textComponent()->transform()->localScale().x, 1.0f);
    // A change of nothing is no gain: no pop either.
    coins.Add(0);
    EXPECT_EQ(label->textComponent()->text(), "12");
    ui.StepFrames(1);
    EXPECT_FLOAT_EQ(label->textComponent()->transform()->localScale().x, 1.0f);
    counter->Bind(nullptr);
}

}  // namespace
}  // namespace game_test
