/*
 * Drives the reward overlay through whole queues of prizes: each prize is revealed, waits for a
 * tap, and gives way to the next, and a song prize then flies to the home button under a borrowed
 * navigation bar. The tests call Show with prizes and a completion callback, step frames until a
 * state is reached, and tap on. They pin the order of those steps, what each kind of prize
 * displays, and that a queue's completion runs exactly once, whether the queue is finished, closed
 * early, empty, or offered while another is up. Since the overlay is shared, a test that shows
 * several queues in a row waits for it to leave in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GetRewardFixture.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UILayout.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/UI_SkewedImage.h"
#include "game/songs/RuntimePackData.h"
#include "viewsystem/ViewElement.h"

namespace game_test {
namespace {

using Game::SongPackType;
using Game::UI_GetReward;

// What happened, in order: each prize's reveal, each tap, the bar's overlay coming and going,
// the completion and the overlay's leave.
class RewardQueueTest : public GetRewardTest {
  protected:
    // Repeats in a row are folded into one entry, so the list proves order but not number:
    // "complete" twice running would look like once. Counts need a counter of their own.
    void Record(const std::string& what) {
        if (happened.empty() || happened.back() != what) happened.push_back(what);
    }
    // One frame, noting the bar's overlay and the reward overlay as they come and go.
    void Watch() {
        // Only differences from the previous call are noted, so this has to run after each frame;
        // a change that came and went between two calls would be missed.
        const bool bar = Live("NavigationBar");
        if (bar != barUp) Record(bar ? "bar up" : "bar down");
        barUp = bar;
        if (!Live("GetReward") && rewardWasUp) Record("left");
        rewardWasUp = Live("GetReward");
    }
    // The condition is tested before a frame is stepped, so a state already reached costs no time,
    // and once more after the last frame. The default of 6 seconds is about 120 frames at 0.05
    // each.
    bool StepWatching(const std::function<bool()>& done, float seconds = 6.0f) {
        for (float t = 0; t < seconds; t += 0.05f) {
            if (done()) return true;
            ui.StepFrames(1);
            Watch();
        }
        return done();
    }
    std::vector<std::string> happened;
    bool barUp = false, rewardWasUp = false;
};

TEST_F(RewardQueueTest, APackThenASongWaitForTapsFlyTheSongHomeUnderTheBarThenComplete) {
    UI_GetReward::OnPrizeShow().Add([this](const UI_GetReward::PrizeData& p) {
        Record("show " + UI_GetReward::RewardTypeName(p.rewardType));
    });
    int completions = 0;
    auto* tape = overlay->tapeView.Get();
    ASSERT_NE(tape, nullptr);
    auto* bar = nav->gameObject();
    // The flight moves the bar to another parent, so its parent and drawn place are kept now to
    // compare at the end.
    engine::Transform* homeParent = bar->transform()->parent();
    const auto homeRect = ui.ScreenRect("Welcome", "NavigationBar");
    ASSERT_TRUE(homeRect.has_value());

    UI_GetReward::Show({MakePrize(Type::Pack, SongPackType::A, "Song pack - Chill"),
                        MakePrize(Type::Song, SongPackType::B, "Slow Tide")},
                       [&] {
                           ++completions;
                           Record("complete");
                       });
    // Set by hand so that the overlay dropping out in the very first watched frame would be
    // recorded as "left" and spoil the expected list.
    rewardWasUp = true;
    // The pack: its cover alone, and the overlay waits for a tap however long it takes.
    ASSERT_TRUE(StepWatching([this] { return overlay->waitingForTap(); }));
    EXPECT_EQ(overlay->shownPrize(), 0u);
    EXPECT_TRUE(Active(overlay->packCover.Get()));
    EXPECT_FALSE(Active(overlay->textureImage.Get()));
    EXPECT_EQ(overlay->itemNameText->text(), "Song pack - Chill");
    ui.StepSeconds(3.0f);
    EXPECT_TRUE(overlay->waitingForTap());
    EXPECT_EQ(overlay->shownPrize(), 0u);
    EXPECT_EQ(UI_GetReward::WaitingTapTarget(), overlay->tipExitTap->gameObject());
    // Recorded before the tap is made, so whatever the tap sets off at once is listed after it.
    Record("tap");
    ASSERT_TRUE(TapToContinue());
    // The song: its cover on the tape of its difficulty, then a tap again.
    ASSERT_TRUE(StepWatching([this] { return overlay->waitingForTap(); }));
    EXPECT_EQ(overlay->shownPrize(), 1u);
    EXPECT_FALSE(Active(overlay->packCover.Get()));
    EXPECT_TRUE(Active(overlay->textureImage.Get()));
    EXPECT_EQ(tape->m_sprite, "UI/tape_b");
    EXPECT_FALSE(overlay->tapePackView->activeSelf());
    EXPECT_EQ(completions, 0);
    Record("tap");
    ASSERT_TRUE(TapToContinue());
    // The flight: the bar comes up above the overlay, the song lands on the home button.
    ASSERT_TRUE(StepWatching([this] { return barUp; }));
    auto* slot = ui.FindElement("NavigationBar", "NavigationBar");
    ASSERT_NE(slot, nullptr);
    // The slot borrows the one existing bar and reparents it; no second bar is made for the
    // flight.
    EXPECT_EQ(slot->GetComponent<Game::UI_NavigationBarSlot>()->borrowedBar(), nav);
    EXPECT_EQ(bar->transform()->parent(), slot->transform());
    // The landing: the button's effect plays with the shrunk pictures over the button's centre.
    ASSERT_TRUE(StepWatching([this] { return HomeVfx()->playCount() == 1; }));
    // Stepping stopped at the frame in which the effect first played, so these rectangles show the
    // moment of landing.
    const engine::Rect icons = engine::UILayout::ScreenRectOf(*overlay->icons.Get());
    const engine::Rect home =
        engine::UILayout::ScreenRectOf(*engine::RectTransform::Of(Btn(2).gameObject()));
    EXPECT_NEAR(icons.x + icons.width * 0.5f, home.x + home.width * 0.5f, 1.0f);
    EXPECT_NEAR(icons.y + icons.height * 0.5f, home.y + home.height * 0.5f, 1.0f);
    EXPECT_NEAR(overlay->icons->localScale().x, 0.0f, 1e-4f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(UI_GetReward::WaitingTapTarget(), nullptr);  // no tap is waited for in flight
    ASSERT_TRUE(StepWatching([&] { return completions > 0; }));
    ASSERT_TRUE(StepWatching([this] { return !Live("GetReward"); }));
    // Two more frames and a last look catch a late change, such as the bar coming up again, which
    // would then lengthen the list.
    ui.StepFrames(2);
    Watch();
    // The bar has to be down before the completion runs, and the overlay leaves only after it, so
    // a callback finds the overlay still up.
    EXPECT_EQ(happened, (std::vector<std::string>{"show Pack", "tap", "show Song", "tap", "bar up",
                                                  "bar down", "complete", "left"}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(HomeVfx()->playCount(), 1);
    // The bar is back in the home state's place, shown, where it was drawn before.
    EXPECT_EQ(bar->transform()->parent(), homeParent);
    EXPECT_TRUE(bar->activeInHierarchy());
    const auto back = ui.ScreenRect("Welcome", "NavigationBar");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->x, homeRect->x);
    EXPECT_EQ(back->y, homeRect->y);
    EXPECT_EQ(back->width, homeRect->width);
    EXPECT_EQ(back->height, homeRect->height);
}

// Over a page without the bar (the result page), the bar is brought up for the flight alone and
// then goes back to its pool; the home page later shows it in its own place.
TEST_F(GetRewardTest, OverAPageWithoutTheBarTheFlightBringsItUpAndPutsItAway) {
    auto* bar = nav->gameObject();
    // Measured while the home page still shows the bar, since the result page hides it.
    const auto homeRect = ui.ScreenRect("Welcome", "NavigationBar");
    ASSERT_TRUE(homeRect.has_value());
    NewResult(10, 0.9f, 50000, false);
    ShowResult();
    Settle();
    ASSERT_EQ(CurrentPage(), "Result");
    ASSERT_FALSE(bar->activeInHierarchy());
    UI_GetReward::Show({MakePrize(Type::Song, SongPackType::A, "Slow Tide")}, nullptr);
    ASSERT_TRUE(WaitForTap());
    ASSERT_TRUE(TapToContinue());
    ASSERT_TRUE(StepUntil([this] { return Live("NavigationBar"); }));
    ui.StepFrames(2);
    EXPECT_TRUE(bar->activeInHierarchy());
    ASSERT_TRUE(StepUntil([this] { return HomeVfx()->playCount() == 1; }));
    ASSERT_TRUE(StepUntil([this] { return !Live("GetReward"); }));
    ui.StepFrames(2);
    EXPECT_FALSE(bar->activeInHierarchy());
    EXPECT_EQ(CurrentPage(), "Result");
    // Home is still the bar's selection: the request changes the page, reporting no switch.
    EXPECT_FALSE(nav->GoToPage("SongList_Full"));
    Settle();
    ASSERT_EQ(CurrentPage(), "SongList_Full");
    EXPECT_TRUE(bar->activeInHierarchy());
    const auto back = ui.ScreenRect("Welcome", "NavigationBar");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->x, homeRect->x);
    EXPECT_EQ(back->y, homeRect->y);
    EXPECT_EQ(back->width, homeRect->width);
    EXPECT_EQ(back->height, homeRect->height);
}

TEST_F(GetRewardTest, AHeadlineIsThePrizesTitleOrTheLocalisedNewItemText) {
    // The first prize is made without a title and so falls back to the localised text; the second
    // brings "Daily gift" as its own.
    UI_GetReward::Show({MakePrize(Type::Other, SongPackType::A, "Coins"),
                        MakePrize(Type::Other, SongPackType::A, "Gift", "Daily gift")},
                       nullptr);
    ASSERT_TRUE(WaitForTap());
    EXPECT_EQ(ui.LabelText("GetReward", "GetReward", "TitleBG/Title"), "New item unlocked!");
    ASSERT_TRUE(TapToContinue());
    // Waiting for index 1 first makes sure that the tap awaited next belongs to the second prize
    // and not still to the first.
    ASSERT_TRUE(StepUntil([this] { return overlay->shownPrize() == 1; }));
    ASSERT_TRUE(WaitForTap());
    EXPECT_EQ(ui.LabelText("GetReward", "GetReward", "TitleBG/Title"), "Daily gift");
}

TEST_F(GetRewardTest, TheTapeFollowsTheDifficultyAndAGeneratedSongShowsTapeZeroWithItsMark) {
    struct Case {
        SongPackType difficulty;
        const char* tape;
        bool packView;
    };
    // Last marks a generated song and has no tape of its own: it shows the same sprite as A, so
    // only tapePackView tells the two apart.
    const Case cases[] = {{SongPackType::A, "UI/tape_a", false},
                          {SongPackType::C, "UI/tape_c", false},
                          {SongPackType::Last, "UI/tape_a", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tape + std::string(c.packView ? " generated" : ""));
        // A skin prize: no flight, so the next case starts at once.
        UI_GetReward::Show({MakePrize(Type::SkinHead, c.difficulty, "x")}, nullptr);
        ASSERT_TRUE(WaitForTap());
        EXPECT_EQ(overlay->tapeView->m_sprite, c.tape);
        EXPECT_EQ(overlay->tapePackView->activeSelf(), c.packView);
        ASSERT_TRUE(TapToContinue());
        // The next case must not call Show while this overlay is up, or its queue would be
        // dropped.
        ASSERT_TRUE(StepUntil([this] { return !Live("GetReward"); }));
        ui.StepFrames(2);
    }
}

TEST_F(GetRewardTest, TheTypeMarkShowsOnlyForBodyAndBoardSkins) {
    // Two different sprites are assigned here so that a mix-up of body and board shows in the
    // comparison.
    overlay->typeIconSprite_Body = "UI/heart";
    overlay->typeIconSprite_Board = "UI/bubble_pointer";
    struct Case {
        Type type;
        bool shown;
        const char* sprite;
    };
    const Case cases[] = {{Type::SkinBody, true, "UI/heart"},
                          {Type::SkinBoard, true, "UI/bubble_pointer"},
                          {Type::SkinHead, false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(UI_GetReward::RewardTypeName(c.type));
        UI_GetReward::Show({MakePrize(c.type, SongPackType::A, "x")}, nullptr);
        ASSERT_TRUE(WaitForTap());
        auto* icon = overlay->typeIcon.Get();
        EXPECT_TRUE(icon->gameObject()->activeSelf());
        // The mark is hidden by disabling its graphic while its object stays active, which is why
        // both states are checked.
        EXPECT_EQ(icon->enabled(), c.shown);
        if (c.sprite) {
            EXPECT_EQ(icon->m_sprite, c.sprite);
        }
        ASSERT_TRUE(TapToContinue());
        ASSERT_TRUE(StepUntil([this] { return !Live("GetReward"); }));
        ui.StepFrames(2);
    }
}

TEST_F(GetRewardTest, AQueueOfferedWhileOneIsUpIsDroppedButItsCompletionRunsOnceAtOnce) {
    int first = 0, second = 0;
    UI_GetReward::Show({MakePrize(Type::Other, SongPackType::A, "First")}, [&] { ++first; });
    ASSERT_TRUE(WaitForTap());
    UI_GetReward::Show({MakePrize(Type::Other, SongPackType::A, "Second")}, [&] { ++second; });
    // The dropped queue's completion runs inside Show itself, before any frame, so a caller
    // waiting on it is not left hanging.
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    // The live queue goes on as it was.
    EXPECT_EQ(overlay->itemNameText->text(), "First");
    ASSERT_EQ(overlay->currentPrizes.size(), 1u);
    EXPECT_EQ(overlay->currentPrizes[0].DisplayText, "First");
    ASSERT_TRUE(TapToContinue());
    ASSERT_TRUE(StepUntil([this] { return !Live("GetReward"); }));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// A caller woken by a queue's completion (the battle bar's pack-complete prize after the
// stage's song) offers its queue while the overlay leaves: it is shown once the overlay has left,
// not lost.
TEST_F(GetRewardTest, AQueueOfferedWhileTheLastOneLeavesIsShownOnceItHasLeft) {
    std::vector<std::string> shown;
    UI_GetReward::OnPrizeShow().Add(
        [&](const UI_GetReward::PrizeData& p) { shown.push_back(p.DisplayText); });
    int first = 0, second = 0;
    UI_GetReward::Show({MakePrize(Type::Song, SongPackType::B, "First")}, [&] { ++first; });
    ASSERT_TRUE(WaitForTap());
    ASSERT_TRUE(TapToContinue());
    auto leaving = [this] {
        return Controller()->IsOverPageLive("GetReward", true) && !Live("GetReward");
    };
    // While the overlay leaves, the controller still counts it when asked with true, but Live no
    // longer does. Only in that gap do the two answers differ, and that is when the second queue
    // has to be offered.
    ASSERT_TRUE(StepUntil(leaving));
    EXPECT_EQ(first, 1);
    UI_GetReward::Show({MakePrize(Type::Pack, SongPackType::B, "Second")}, [&] { ++second; });
    EXPECT_EQ(second, 0);  // not dropped
    ASSERT_TRUE(WaitForTap());
    EXPECT_EQ(overlay->itemNameText->text(), "Second");
    ASSERT_TRUE(TapToContinue());
    ASSERT_TRUE(StepUntil([&] { return second == 1; }));
    // Asked with true again, so the wait lasts until the second leave is really over and not
    // merely begun.
    ASSERT_TRUE(StepUntil([this] { return !Controller()->IsOverPageLive("GetReward", true); }));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(GetRewardTest, AnOverlayClosedBeforeItsQueueEndsStillCompletesOnce) {
    int completions = 0;
    UI_GetReward::Show({MakePrize(Type::Other, SongPackType::A, "a"),
                        MakePrize(Type::Other, SongPackType::A, "b")},
                       [&] { ++completions; });
    ASSERT_TRUE(WaitForTap());
    // The reveal is kept for the next prize until the overlay leaves.
    EXPECT_TRUE(overlay->showItemAnimSequence.IsActive());
    // Closed at the first of two prizes: "b" is still to come and no tap was made, yet the
    // completion is owed.
    UI_GetReward::Close();
    EXPECT_FALSE(overlay->showItemAnimSequence.IsActive());
    ASSERT_TRUE(StepUntil([this] { return !Live("GetReward"); }));
    // Three idle seconds give a second completion time to turn up before the count is checked.
    ui.StepSeconds(3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(GetRewardTest, WithoutAPrizeNothingShowsAndTheCompletionRuns) {
    int completions = 0;
    // An empty queue completes within the call, without opening the overlay.
    UI_GetReward::Show({}, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    ui.StepFrames(2);
    EXPECT_FALSE(Live("GetReward"));
}

TEST_F(GetRewardTest, APacksGetAndCompletePopUpsShowThePackAndClosingRunsTheirCompletion) {
    ASSERT_TRUE(Game::RuntimePackData::ShowRewardOverlay);
    int got = 0;
    // The sum encodes both the number of calls and their argument: one call with true gives 1, two
    // give 2, and a call with false adds 100.
    pack->ShowGetPack([&](bool shown) { got += shown ? 1 : 100; });
    ASSERT_TRUE(WaitForTap());
    EXPECT_TRUE(Active(overlay->packCover.Get()));
    EXPECT_FALSE(Active(overlay->textureImage.Get()));
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // pack's name open.
    EXPECT_EQ(overlay->itemNameText->text().rfind("Song pack - ", 0), 0u)
        << overlay->itemNameText->text();
    EXPECT_EQ(got, 0);
    ASSERT_TRUE(TapToContinue());
    ASSERT_TRUE(StepUntil([&] { return got != 0; }));
    EXPECT_EQ(got, 1);
    ASSERT_TRUE(StepUntil([this] { return !Live("GetReward"); }));
    ui.StepFrames(2);

    bool closed = false;
    pack->ShowCompletePack([&] { closed = true; });
    ASSERT_TRUE(WaitForTap());
    EXPECT_EQ(ui.LabelText("GetReward", "GetReward", "TitleBG/Title"), "Pack complete!");
    EXPECT_FALSE(closed);
    ASSERT_TRUE(TapToContinue());
    ASSERT_TRUE(StepUntil([&] { return closed; }));
}

TEST_F(GetRewardTest, TheLobbyEntryOpensItsPageOnlyOnceTheRewardOverlayHasLeft) {
    // This flag makes Battle the page to open on entering the lobby.
    run.IsLastPlayBattle = true;
    UI_GetReward::Show({MakePrize(Type::Other, SongPackType::A, "x")}, nullptr);
    ASSERT_TRUE(WaitForTap());
    run.OnEnterLobby();
    // Two seconds with the overlay up show that the page change is held back by the overlay and
    // not just slow.
    ui.StepSeconds(2.0f);
    EXPECT_EQ(CurrentPage(), "SongList_Full");
    ASSERT_TRUE(TapToContinue());
    ASSERT_TRUE(StepUntil([this] { return CurrentPage() == "Battle"; }));
    EXPECT_FALSE(Live("GetReward"));
}

}  // namespace
}  // namespace game_test
