/*
 * Runs the pack list, the battle page's pack panel and their pop-ups on live pages, then checks
 * what they show and what the library records. The tests fill the library with AddPack, bring up a
 * page with GoToBattle or OpenList, and act by invoking a button's listeners or calling a view
 * directly. Results are read from the views or from library->songListStatus, which the panel
 * follows, while the list keeps a difficulty of its own until an entry is chosen. Settle stands
 * between a change of page and a check of which pages are live.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PackFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/screens/UI_ProgressBar.h"
#include "game/screens/UI_TabControl.h"

namespace game_test {
namespace {

using Game::UI_Notify;

// Reduces entries to pack ids so that a mismatch prints readable names. An entry without data
// becomes "(none)" and keeps its place, so a surplus entry still breaks the comparison.
std::vector<std::string> Ids(const std::vector<Game::UI_PackItem*>& items) {
    std::vector<std::string> ids;
    for (auto* item : items) ids.push_back(item->data ? item->data->id : "(none)");
    return ids;
}

// Five packs go in and the two with an invalid licence drop out, one from the middle and one
// between later packs, so the check covers the order as well as the filter.
TEST_F(PackScreensTest, TheListShowsOnlyUnlockedLicenceValidPacksInLibraryOrderOnEveryPage) {
    AddPack("Pack_01_EDM", {Type::A, Type::B, Type::C});
    AddPack("Rock", {Type::A})->isLicenseValid = false;
    AddPack("Chill", {Type::A, Type::B});
    AddPack("Jazz", {Type::A})->isLicenseValid = false;
    AddPack("Pop", {Type::A});
    const std::vector<std::string> shown = {"Pack_01_EDM", "Chill", "Pop"};

    OpenList();
    EXPECT_EQ(Ids(Entries()), shown);
    // The tip comes after the entries.
    auto* tip = List()->tipComingSoon.Get();
    ASSERT_NE(tip, nullptr);
    EXPECT_GT(tip->transform()->GetSiblingIndex(), 0);
    // The list has to leave before the second half, so that OpenList builds it anew on the battle
    // page.
    Controller()->LeaveOverlayViewPage(Game::PageNames::kPackList, 0.4f);
    Settle();

    // On the battle page the unlocked packs come first, which leaves the same entries.
    GoToBattle();
    OpenList();
    EXPECT_EQ(Ids(Entries()), shown);
}

// The list shows C and Rock has only A and B. The result is A, not the B that was selected before,
// so the fallback does not look at the old selection.
TEST_F(PackScreensTest, ChoosingAnEntryWhileTheListShowsCForAPackWithoutCSelectsThatPackWithA) {
    AddPack("Pack_01_EDM", {Type::A, Type::B, Type::C});
    AddPack("Rock", {Type::A, Type::B});
    Select("Pack_01_EDM", Type::B);
    OpenList();
    EXPECT_EQ(List()->packListCurrentSongPackType, Type::B) << "the list starts at the selection";
    List()->SwitchPackListSongPackType(Type::C);
    auto* rock = EntryOf("Rock");
    ASSERT_NE(rock, nullptr);
    ASSERT_NE(rock->button.Get(), nullptr);
    // Invoke runs the button's listeners directly, with no pointer position or hit test involved.
    rock->button->onClick().Invoke();
    // The selection is checked before Settle because the click itself makes it; only the closing
    // of the list needs time.
    EXPECT_EQ(library->songListStatus->currentPackId, "Rock");
    EXPECT_EQ(library->songListStatus->currentSongPackType, Type::A);
    Settle();
    EXPECT_FALSE(Live(Game::PageNames::kPackList)) << "choosing an entry closes the list";
}

// Counterpart of the fallback case: Rock has C here, so the difficulty chosen in the list carries
// over to the selection unchanged.
TEST_F(PackScreensTest, ChoosingAnEntryKeepsTheListsDifficultyWhenThePackHasIt) {
    AddPack("Pack_01_EDM", {Type::A, Type::B, Type::C});
    AddPack("Rock", {Type::A, Type::B, Type::C});
    OpenList();
    List()->SwitchPackListSongPackType(Type::C);
    EntryOf("Rock")->button->onClick().Invoke();
    EXPECT_EQ(library->songListStatus->currentPackId, "Rock");
    EXPECT_EQ(library->songListStatus->currentSongPackType, Type::C);
}

TEST_F(PackScreensTest, ThePanelsPackButtonOpensTheListAndEndsTheBattlePagesHint) {
    AddPack("Pack_01_EDM", {Type::A});
    auto* panel = GoToBattle();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Game::UI_ProgressBar::IsClickPackTutorialShowed());
    ASSERT_NE(panel->packSelectButton.Get(), nullptr);
    panel->packSelectButton->onClick().Invoke();
    // The default passed is 0, so a 1 can only come from a stored value. It is read before Settle,
    // which ties the write to the click and not to the list's arrival.
    EXPECT_EQ(EntityToPrefs::PrefsProvider::GetInt(Game::UI_ProgressBar::PP_ClickPackTutorial, 0),
              1);
    EXPECT_TRUE(Game::UI_ProgressBar::IsClickPackTutorialShowed());
    Settle();
    EXPECT_TRUE(Live(Game::PageNames::kPackList));
}

// A cleared pack: the panel's and the entries' cleared marks show on the battle page only.
TEST_F(PackScreensTest, TheClearedMarkShowsOnlyOnTheBattlePage) {
    auto* edm = AddPack("Pack_01_EDM", {Type::A, Type::B});
    // Passing every song of A clears that group. B stays open, and the later steps use it as the
    // uncleared case.
    for (auto* song : edm->GetGroup(Type::A)->songDatas) song->passed = true;
    // Home: the pack song list's panel over the home page.
    Controller()->ShowOverlayViewPage(Game::PageNames::kSongListOverlay);
    Settle();
    auto* songListPanel = Game::PackScreens::SongListPackInfo();
    ASSERT_NE(songListPanel, nullptr);
    Inject(*songListPanel);
    ASSERT_NE(songListPanel->completeMask.Get(), nullptr);
    // The group is already cleared here, so the hidden mark is due to the page and not to missing
    // progress.
    EXPECT_FALSE(songListPanel->completeMask->activeSelf());
    Controller()->LeaveOverlayViewPage(Game::PageNames::kSongListOverlay, 0.4f);
    Settle();
    OpenList();
    ASSERT_NE(EntryOf("Pack_01_EDM"), nullptr);
    EXPECT_FALSE(EntryOf("Pack_01_EDM")->completeView->activeSelf());
    Controller()->LeaveOverlayViewPage(Game::PageNames::kPackList, 0.4f);
    Settle();

    // This pointer is read again after the battle page has been left, so the panel has to outlive
    // its page's time on screen.
    auto* battle = GoToBattle();
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(battle->completeMask->activeSelf());
    OpenList();
    EXPECT_TRUE(EntryOf("Pack_01_EDM")->completeView->activeSelf());
    // B is not cleared: neither mark for it.
    List()->SwitchPackListSongPackType(Type::B);
    EXPECT_FALSE(EntryOf("Pack_01_EDM")->completeView->activeSelf());
    // The panel takes its difficulty from the library and the entries take theirs from the list,
    // so each is switched separately. The marks follow within the call, without a Settle.
    library->songListStatus->SetCurrentSongPackType(Type::B);
    EXPECT_FALSE(battle->completeMask->activeSelf());
    // Leaving the battle page hides the mark even for a cleared pack.
    library->songListStatus->SetCurrentSongPackType(Type::A);
    // The mark is brought back first; otherwise the hidden mark at the end could still be the one
    // from B.
    EXPECT_TRUE(battle->completeMask->activeSelf());
    Controller()->TryLeaveAllOverlayPage();
    Settle();
    ASSERT_TRUE(nav->GoToPage("SongList_Full"));
    Settle();
    EXPECT_FALSE(battle->completeMask->activeSelf());
}

TEST_F(PackScreensTest, TheLeaderboardLineShowsTheRankAboveZeroElseTheDefaultsWithTheLocalScore) {
    auto* edm = AddPack("Pack_01_EDM", {Type::A});
    // The local scores add up to 3000.4 and the expected text says 3001, so the fraction is
    // rounded up; rounding to the nearest would give 3000.
    edm->GetGroup(Type::A)->songDatas[0]->score = 1000.4f;
    edm->GetGroup(Type::A)->songDatas[1]->score = 2000.0f;
    // One row of the table: signedIn, fails, rank and value are fed to the service, and the two
    // texts are what the panel must then show.
    struct Case {
        const char* what;
        bool signedIn;
        bool fails;
        int32_t rank;
        int64_t value;
        std::string rankText;
        std::string scoreText;
    };
    const std::string local = "Pack Score :   <size=115%><i>3001</i>";
    // The first three rows offer a score of 9000 that must not appear, each for a different
    // reason. Only the last row has a sign-in, a successful load and a rank above zero together.
    const std::vector<Case> cases = {
        {"signed out", false, false, 5, 9000, "# --", local},
        {"rank 0", true, false, 0, 9000, "# --", local},
        {"load fails", true, true, 5, 9000, "# --", local},
        {"rank 7", true, false, 7, 12345, "#7", "Pack Score :   <size=115%><i>12345</i>"},
    };
    auto* panel = GoToBattle();
    ASSERT_NE(panel, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        service->signedIn = c.signedIn;
        service->loadsFail = c.fails;
        service->scores.localUserScore.rank = c.rank;
        service->scores.localUserScore.value = c.value;
        // The same panel is refreshed for each row, so text left over from the row before would
        // show up as a failure.
        panel->RefreshView();
        EXPECT_EQ(panel->leaderBoardRankText->text(), c.rankText);
        EXPECT_EQ(panel->leaderBoardScoreText->text(), c.scoreText);
    }
    // One leaderboard object for the group, made once and kept.
    EXPECT_EQ(panel->leaderboardCache.size(), 1u);
    // Three requests match the three signed-in rows; being signed out asks for nothing.
    EXPECT_EQ(service->loads, (std::vector<std::string>(3, "Pack_01_EDM_board_0")));
}

TEST_F(PackScreensTest, ThePanelShowsTheSelectionAndItsTabsAndSwitchCycleTheDifficulty) {
    AddPack("Pack_01_EDM", {Type::A, Type::B, Type::C});
    auto* panel = GoToBattle();
    ASSERT_NE(panel, nullptr);
    // The English name of "SongPack/Pack_01_EDM" after the font prefix.
    const auto& name = panel->packNameText->text();
    // The name needs at least three characters: with fewer, the unsigned subtraction wraps and
    // substr throws.
    EXPECT_EQ(name.substr(name.size() - 3), "EDM");
    EXPECT_EQ(panel->tapeView->m_sprite, "UI/Difficulty/tape_cover_A");
    panel->switchTypeButton->onClick().Invoke();
    EXPECT_EQ(library->songListStatus->currentSongPackType, Type::B);
    EXPECT_EQ(panel->tapeView->m_sprite, "UI/Difficulty/tape_cover_B");
    // Tab indexes follow the difficulties: A is 0, B is 1 and C is 2.
    EXPECT_EQ(panel->typeTab->currentSelectedToggleIndex, 1);
    EXPECT_NE(panel->packTypeText->text().find("Normal"), std::string::npos);
    // A tab press selects its difficulty.
    panel->typeTab->ChangeTo(2);
    EXPECT_EQ(library->songListStatus->currentSongPackType, Type::C);
    EXPECT_EQ(panel->tapeView->m_sprite, "UI/Difficulty/tape_cover_C");
    // From C the switch wraps round to A, which completes the cycle A, B, C, A.
    panel->switchTypeButton->onClick().Invoke();
    EXPECT_EQ(library->songListStatus->currentSongPackType, Type::A);
}

TEST_F(PackScreensTest, EntryDotsFollowTheirPackAndThePage) {
    auto* edm = AddPack("Pack_01_EDM", {Type::A, Type::B});
    auto* rock = AddPack("Rock", {Type::A});
    rock->GetGroup(Type::A)->songDatas[0]->isNew = true;
    for (auto* song : edm->GetGroup(Type::A)->songDatas) song->passed = true;
    // The battle progress is brought up to date by this call, made after the passed flags are set
    // and for the first song alone.
    edm->UpdateProgress(edm->GetGroup(Type::A)->songDatas[0]->id);
    // Reads the first notify object of an entry. A missing entry or dot gives false and also
    // records a failure with the id, so an expected false cannot pass just because nothing was
    // there.
    auto shown = [this](const std::string& id) {
        auto* dot = EntryOf(id) ? EntryOf(id)->ui_notify() : nullptr;
        EXPECT_NE(dot, nullptr) << id;
        return dot && !dot->notifyObjects.empty() && dot->notifyObjects[0]->activeSelf();
    };
    // Elsewhere: a new song of any difficulty.
    OpenList();
    EXPECT_EQ(EntryOf("Rock")->ui_notify()->notifyType,
              UI_Notify::NotifyType::Pack_Select_Item_SongList);
    EXPECT_TRUE(shown("Rock"));
    EXPECT_FALSE(shown("Pack_01_EDM"));
    Controller()->LeaveOverlayViewPage(Game::PageNames::kPackList, 0.4f);
    Settle();
    // Battle: no stage of the current difficulty passed yet.
    GoToBattle();
    OpenList();
    // Both pages expect the same two dots for different reasons, so the type is what proves that
    // the entry switched its rule.
    EXPECT_EQ(EntryOf("Rock")->ui_notify()->notifyType,
              UI_Notify::NotifyType::Pack_Select_Item_Battle);
    // Every song of A is marked passed, yet the count is 1: it follows the UpdateProgress call and
    // not the flags.
    EXPECT_EQ(edm->GetBattleProgress(Type::A).first, 1);
    EXPECT_TRUE(shown("Rock"));
    EXPECT_FALSE(shown("Pack_01_EDM"));
}

// A cover file that is not there: said once, and the panel keeps its placeholder (the load's
// completion does not ask again for a cover that did not come).
TEST_F(PackScreensTest, AMissingCoverIsLoggedOnceAndThePlaceholderStays) {
    AddPack("Pack_01_EDM", {Type::A});
    auto* panel = GoToBattle();
    ASSERT_NE(panel, nullptr);
    // Cleared after the page has opened, so that only messages from the RefreshCover call below
    // are counted.
    log.sink->Clear();
    panel->RefreshCover(library->GetPackData("Pack_01_EDM"));
    Settle(3.0f);
    int said = 0;
    for (const auto& m : log.sink->Messages(engine::LogLevel::Error))
        if (m.find("Missing cover") != std::string::npos) ++said;
    EXPECT_EQ(said, 1);
    ASSERT_NE(panel->packCoverLoading.Get(), nullptr);
    EXPECT_TRUE(panel->packCoverLoading->activeSelf());
    // The cover is hidden by an alpha of zero while the placeholder is active.
    EXPECT_EQ(panel->packCover->color().a, 0.0f);
}

TEST_F(PackScreensTest, ThePackObtainedPopUpsComeOneAfterAnotherForUnlockedPacksNotYetShown) {
    auto* edm = AddPack("Pack_01_EDM", {Type::A});
    auto* rock = AddPack("Rock", {Type::A});
    auto* jazz = AddPack("Jazz", {Type::A});
    auto* pop = AddPack("Pop", {Type::A});
    // Marked as already shown, so the run has to skip it and begin with Rock.
    edm->isGetPackshowed = true;
    jazz->isLicenseValid = false;  // locked: never shown
    // The pop-ups up, each closed below as the player's tap would close it.
    std::vector<std::function<void()>> open;
    // The hook stands in for the overlay and keeps each close callback. Nothing is removed from
    // open, so its size is the number of pop-ups so far.
    Game::RuntimePackData::ShowRewardOverlay = [&](std::vector<Game::RuntimePackData::RewardPrize>,
                                                   std::function<void()> onClose) {
        open.push_back(std::move(onClose));
    };
    // All four packs get a cover, including the two that must not pop up, so a missing cover
    // cannot be what holds those back.
    for (auto* pack : {edm, rock, jazz, pop}) GiveCover(*pack, {1, 1, 1, 1});
    List()->CheckNeedShowPack({edm, rock, jazz, pop});
    Settle();
    ASSERT_EQ(open.size(), 1u) << "one pop-up at a time";
    // The flag is set while the pop-up is still open, not on closing, and the pack waiting behind
    // it stays unmarked.
    EXPECT_TRUE(rock->isGetPackshowed);
    EXPECT_FALSE(pop->isGetPackshowed);
    open.back()();
    Settle();
    ASSERT_EQ(open.size(), 2u) << "the next comes when the first closes";
    open.back()();
    Settle();
    // Of the four packs only Rock and Pop qualify, so closing the second pop-up brings no third.
    EXPECT_EQ(open.size(), 2u);
    EXPECT_TRUE(pop->isGetPackshowed);
    EXPECT_FALSE(jazz->isGetPackshowed);
    // The hook refers to the local open, so it is cleared before that vector goes out of scope.
    Game::RuntimePackData::ShowRewardOverlay = nullptr;
}

TEST_F(PackScreensTest, TheLinkButtonsOpenTheChatServerAndTheFeedbackForm) {
    AddPack("Pack_01_EDM", {Type::A});
    std::vector<std::string> opened;
    // Both link hooks are replaced by recorders, so no real link opens and each click leaves a
    // name.
    Game::ScreenLinks::openDiscord = [&] { opened.push_back("discord"); };
    Game::ScreenLinks::openGoogleForm = [&] { opened.push_back("form"); };
    OpenList();
    List()->btnDiscord->onClick().Invoke();
    List()->btnMail->onClick().Invoke();
    // Comparing the whole vector proves that each button opened its own link exactly once.
    EXPECT_EQ(opened, (std::vector<std::string>{"discord", "form"}));
}

}  // namespace
}  // namespace game_test
