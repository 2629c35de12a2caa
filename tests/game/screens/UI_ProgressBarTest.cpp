#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgressBarFixture.h"
#include "ScreenInk.h"
#include "engine/localization/LocalizationManager.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/PageNames.h"

namespace game_test {
namespace {

using Game::UI_ProgressBar;

// Five stages with two passed: both passed nodes carry their connector and the passed look, the
// marker sits on the next stage only, the last node has no connector.
TEST_F(ProgressBarTest, FiveStagesAtProgressTwoMarkTheFirstTwoPassedAndTheThirdNext) {
    SetProgress(Type::A, 2);
    GoToBattle();
    Settle();
    ASSERT_EQ(Nodes().size(), 5u);
    EXPECT_EQ(Sliders(), (std::vector<float>{1, 1, 0, 0, 0}));
    EXPECT_EQ(Markers(), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(Passed(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_FALSE(progressBar->animating());
    // Each connector reaches across its node's width (fitted a frame after the drawing).
    for (auto* node : Nodes()) {
        EXPECT_FLOAT_EQ(ScreenRect(*node->Find("Slider")).width, ScreenRect(*node).width);
    }
    // The bar shows the page's pack panel, which the other screens reach through it.
    ASSERT_NE(progressBar->packInfoViewElement.Get(), nullptr);
    EXPECT_EQ(Game::PackScreens::BattlePackInfo()->gameObject(),
              progressBar->packInfoViewElement->gameObject());
    // The next song shows and the button starts it.
    EXPECT_TRUE(Contains(MarqueeText(), Songs(Type::A)[2]->title));
    EXPECT_TRUE(Contains(ButtonText(), "Battle"));
}

// Back on the battle page after a battle that passed the next stage: that stage animates into
// its passed look, the passed song comes as a prize, and once the prize is tapped away the bar
// shows the new next song.
TEST_F(ProgressBarTest, APassedStageAnimatesShowsThePassedSongAndThenTheNextSong) {
    SetProgress(Type::A, 2);
    GoToBattle();
    ASSERT_TRUE(nav->GoToPage("SongList_Full"));
    Settle();
    const auto songs = Songs(Type::A);
    PassNextStage();
    ASSERT_EQ(edm->GetBattleProgress(Type::A).first, 3);
    ASSERT_TRUE(nav->GoToPage("Battle"));
    ui.StepFrames(2);
    EXPECT_TRUE(progressBar->animating());
    ASSERT_EQ(Nodes().size(), 5u);
    // The stage just passed waits for its turn; the earlier ones are passed at once.
    EXPECT_EQ(Passed(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(SliderOf(Nodes()[2]), 0.0f);
    EXPECT_TRUE(Contains(MarqueeText(), songs[2]->title)) << "the passed song stays until the end";
    ASSERT_TRUE(RewardWaitsForTap());
    EXPECT_TRUE(PassedLook(Nodes()[2]));
    EXPECT_FLOAT_EQ(SliderOf(Nodes()[2]), 1.0f);
    ASSERT_EQ(prizes.size(), 1u);
    EXPECT_EQ(prizes[0].rewardType, Game::UI_GetReward::RewardType::Song);
    EXPECT_TRUE(Contains(prizes[0].DisplayText, "<sprite=3>" + songs[2]->title));
    EXPECT_TRUE(Contains(prizes[0].DisplayText, songs[2]->author));
    EXPECT_FALSE(songs[2]->getRewardShowed);
    ASSERT_TRUE(TapReward());
    ASSERT_TRUE(StepUntil([this] { return !progressBar->animating(); }));
    EXPECT_TRUE(songs[2]->getRewardShowed);
    // The display goes from the passed song to the next one.
    Settle(0.6f);
    EXPECT_TRUE(Contains(MarqueeText(), songs[3]->title));
    EXPECT_FALSE(Contains(MarqueeText(), songs[2]->title));
    EXPECT_TRUE(Contains(ButtonText(), "Battle"));
    EXPECT_EQ(progressBar->go_btn_visualControler->palette, progressBar->btn_battle_palette);
    // No group was cleared: no pack pop-up follows.
    Settle();
    EXPECT_EQ(prizes.size(), 1u);
}

// Coming back after a run that passed nothing (a song-list run, say) draws without animation.
TEST_F(ProgressBarTest, ComingBackWithTheSameProgressAnimatesNothing) {
    SetProgress(Type::A, 1);
    GoToBattle();
    ASSERT_TRUE(nav->GoToPage("SongList_Full"));
    Settle();
    ASSERT_TRUE(nav->GoToPage("Battle"));
    ui.StepFrames(2);
    EXPECT_FALSE(progressBar->animating());
    Settle(4);
    EXPECT_TRUE(prizes.empty());
    EXPECT_EQ(Passed(), (std::vector<bool>{true, false, false, false, false}));
}

// Passing the last stage clears the group: the last node animates without a connector, the
// button turns to the pack list in its select-pack colours, and the pack's pop-up follows the
// stage's prize.
TEST_F(ProgressBarTest, PassingTheLastStageLeadsToThePackListAndThePacksPopUp) {
    SetProgress(Type::A, 4);
    GoToBattle();
    ASSERT_TRUE(nav->GoToPage("SongList_Full"));
    Settle();
    const auto songs = Songs(Type::A);
    PassNextStage();
    ASSERT_TRUE(run.isShowSongPackCompleteNeedToShow);
    ASSERT_TRUE(nav->GoToPage("Battle"));
    ASSERT_TRUE(RewardWaitsForTap());
    EXPECT_TRUE(PassedLook(Nodes()[4]));
    EXPECT_EQ(SliderOf(Nodes()[4]), 0.0f) << "the last node has no connector to move";
    EXPECT_EQ(Markers(), (std::vector<bool>(5, false)));
    ASSERT_EQ(prizes.size(), 1u);
    EXPECT_TRUE(Contains(prizes[0].DisplayText, songs[4]->title));
    ASSERT_TRUE(TapReward());
    // The stage's prize leaves, then the pack's comes.
    ASSERT_TRUE(StepUntil([this] { return prizes.size() == 2; }));
    EXPECT_EQ(prizes[1].rewardType, Game::UI_GetReward::RewardType::Pack);
    EXPECT_FALSE(run.isShowSongPackCompleteNeedToShow) << "the flag is consumed";
    EXPECT_TRUE(
        Contains(ButtonText(), engine::LocalizationManager::GetTranslation("PackSelect_Title")));
    EXPECT_FALSE(MarqueeShown());
    EXPECT_EQ(progressBar->go_btn_visualControler->palette, progressBar->btn_battle_select_pack);
    ASSERT_TRUE(RewardWaitsForTap());
    ASSERT_TRUE(TapReward());
    Settle();
    ASSERT_TRUE(ui.Tap("Battle", "ProgressBar", "BtnLayout/StartBattleBtn"));
    Settle();
    EXPECT_TRUE(Live(Game::PageNames::kPackList));
    EXPECT_EQ(run.currentSongData, nullptr) << "no battle starts";
}

// The start button starts the next stage's song in battle.
TEST_F(ProgressBarTest, TheStartButtonStartsTheNextStageInBattle) {
    SetProgress(Type::A, 3);
    GoToBattle();
    ASSERT_TRUE(ui.Tap("Battle", "ProgressBar", "BtnLayout/StartBattleBtn"));
    EXPECT_EQ(run.currentSongData, Songs(Type::A)[3]);
    EXPECT_TRUE(run.IsLastPlayBattle);
    EXPECT_FALSE(Live(Game::PageNames::kPackList));
}

// A difficulty change redraws every node at once, animates none, and moves the song display
// through the previous song to the new difficulty's next song.
TEST_F(ProgressBarTest, ADifficultyChangeAnimatesNoNodeAndSwitchesTheSongInTwoSteps) {
    SetProgress(Type::A, 2);
    SetProgress(Type::B, 1);
    GoToBattle();
    const auto a = Songs(Type::A);
    const auto b = Songs(Type::B);
    library->songListStatus->SetCurrentSongPackType(Type::B);
    EXPECT_FALSE(progressBar->animating());
    EXPECT_EQ(Passed(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(Markers(), (std::vector<bool>{false, true, false, false, false}));
    EXPECT_TRUE(Contains(MarqueeText(), a[2]->title)) << "first the song shown before";
    Settle(0.6f);
    EXPECT_TRUE(Contains(MarqueeText(), b[1]->title));
    EXPECT_FALSE(Contains(MarqueeText(), a[2]->title));
    EXPECT_TRUE(prizes.empty());
}

// Choosing another pack redraws the bar for that pack's group, without a stage animation.
TEST_F(ProgressBarTest, AnotherPackRedrawsTheBarForItsGroup) {
    auto* chill = AddPack("Pack_02_Chill", {Type::A}, 3);
    GiveCover(*chill, kCoverColour);
    for (auto* song : chill->GetGroup(Type::A)->songDatas) GiveCover(*song, kCoverColour);
    chill->GetGroup(Type::A)->progress = 1;
    SetProgress(Type::A, 4);
    GoToBattle();
    ASSERT_EQ(Nodes().size(), 5u);
    library->songListStatus->SetCurrentcurrentPackId("Pack_02_Chill");
    ASSERT_EQ(Nodes().size(), 3u);
    EXPECT_EQ(Markers(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(progressBar->animating());
    Settle(0.6f);
    EXPECT_TRUE(Contains(MarqueeText(), chill->GetGroup(Type::A)->songDatas[1]->title));
}

// On the result page the bar stays only after a battle run.
TEST_F(ProgressBarTest, TheResultPageHoldsTheBarOnlyAfterABattleRun) {
    struct Case {
        bool battle;
        bool barShown;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.battle ? "battle run" : "song-list run");
        run.IsLastPlayBattle = c.battle;
        NewResult(10, 0.9f, 1000, false);
        ShowResult();
        Settle();
        auto* barObject = ui.Find("Result", "ProgressBar");
        EXPECT_EQ(barObject && barObject->activeInHierarchy(), c.barShown);
        Controller()->ChangePage("SongList_Full");
        Settle();
    }
}

// The pack-list hint shows until the player has opened the pack list from the pack panel; it
// goes when that list leaves.
TEST_F(ProgressBarTest, TheHintShowsUntilThePackListOpenedFromThePanelLeaves) {
    auto hint = [this] {
        auto* o = progressBar->clickPackTutorialObject.Get();
        return o && o->activeInHierarchy();
    };
    GoToBattle();
    EXPECT_TRUE(hint());
    EXPECT_FALSE(UI_ProgressBar::IsClickPackTutorialShowed());
    ASSERT_TRUE(ui.Tap("Battle", "PackInfo", "PackSelectButton"));
    Settle();
    ASSERT_TRUE(Live(Game::PageNames::kPackList));
    EXPECT_TRUE(UI_ProgressBar::IsClickPackTutorialShowed());
    EXPECT_TRUE(hint()) << "the hint waits for the list to leave";
    Controller()->LeaveOverlayViewPage(Game::PageNames::kPackList);
    Settle();
    EXPECT_FALSE(hint());
}

// While the bar is enabled a language change rewrites the button's label; a hidden bar hears
// nothing.
TEST_F(ProgressBarTest, ALanguageChangeRewritesTheButtonOnlyWhileTheBarIsEnabled) {
    GoToBattle();
    auto* label = progressBar->startBattleBtnLabel.Get();
    ASSERT_NE(label, nullptr);
    label->SetText("stale");
    engine::LocalizationManager::OnLocalizeEvent().Invoke();
    EXPECT_TRUE(Contains(label->text(), engine::LocalizationManager::GetTranslation("Battle")));
    ASSERT_TRUE(nav->GoToPage("SongList_Full"));
    Settle();
    ASSERT_FALSE(progressBar->isActiveAndEnabled());
    label->SetText("stale");
    engine::LocalizationManager::OnLocalizeEvent().Invoke();
    EXPECT_EQ(label->text(), "stale");
}

// A song whose cover is not in yet shows the placeholder; the cover replaces it once it is in.
TEST_F(ProgressBarTest, ACoverNotLoadedShowsThePlaceholderUntilItArrives) {
    auto* song = Songs(Type::A)[0];
    library->cachedTexture.erase(song->coverPath);
    GoToBattle();
    auto* cover = progressBar->songCover.Get();
    auto* loading = progressBar->songLoadingObj.Get();
    ASSERT_TRUE(cover && loading);
    // The load finds no such file: the placeholder stays (the miss is logged by the library).
    EXPECT_TRUE(loading->activeInHierarchy());
    EXPECT_EQ(cover->color().a, 0.0f);
    EXPECT_EQ(log.sink->Messages(engine::LogLevel::Error).size(), 1u);
    log.sink->Clear();
    // The cover lands while a later load runs (a redraw asks for it again).
    progressBar->RefreshCover(song);
    GiveCover(*song, kCoverColour);
    EXPECT_TRUE(loading->activeInHierarchy()) << "shown only once the load has ended";
    Settle();
    EXPECT_FALSE(loading->activeInHierarchy());
    EXPECT_EQ(cover->color().a, 1.0f);
    EXPECT_EQ(cover->texture(), UI_ProgressBar::kCoverId);
    EXPECT_EQ(engine::Resources::Load(UI_ProgressBar::kCoverId), song->cover());
    // The file is still missing (the texture was put in by hand): the second load said so too.
    EXPECT_EQ(log.sink->Messages(engine::LogLevel::Error).size(), 1u);
    log.sink->Clear();
}

// Without an unlocked first pack the bar has nothing to draw: no stages, and the button opens
// the pack list.
TEST_F(ProgressBarTest, WithTheFirstPackLockedTheBarDrawsNoStagesAndOpensThePackList) {
    edm->isLicenseValid = false;
    GoToBattle();
    EXPECT_TRUE(Nodes().empty());
    EXPECT_TRUE(
        Contains(ButtonText(), engine::LocalizationManager::GetTranslation("PackSelect_Title")));
    ASSERT_TRUE(ui.Tap("Battle", "ProgressBar", "BtnLayout/StartBattleBtn"));
    Settle();
    EXPECT_TRUE(Live(Game::PageNames::kPackList));
    EXPECT_EQ(run.currentSongData, nullptr);
}

}  // namespace
}  // namespace game_test
