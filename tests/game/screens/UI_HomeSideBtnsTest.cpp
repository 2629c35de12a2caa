/*
 * Drives the home page's side-button column as shipped, through the fixture's UI lookups and taps,
 * and checks when the column and its lucky draw button show, leave and react to a press. The
 * helpers look objects up anew on each call, so a test sees the state after its last Settle. Two
 * static holders are shared between tests, the screen links with their replaceable opener and the
 * notify registry, and TearDown resets both. The second fixture edits the page data to put the
 * home page in another view state, where the button must stay hidden.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "NavFixture.h"
#include "engine/GameObject.h"
#include "game/PageNames.h"
#include "game/screens/ScreenLinks.h"
#include "game/screens/UI_HomeScrollView.h"
#include "game/screens/UI_LuckyDrawPage.h"
#include "game/screens/UI_Notify.h"
#include "viewsystem/View.h"
#include "viewsystem/ViewElement.h"

namespace game_test {
namespace {

// The shipped home page's side-button column, with the navigation bar, on the home page.
class HomeSideBtnsTest : public NavBarTest {
  protected:
    // Statics outlive a test: one test installs an opener that captures a local by reference, and
    // the registry holds component pointers. Both are reset while the fixture's objects still
    // exist, before the base takes them down.
    void TearDown() override {
        Game::ScreenLinks::Reset();
        Game::UI_Notify::ResetStatics();
        NavBarTest::TearDown();
    }
    Game::UI_HomeSideBtns* Column() const {
        auto* o = ui.Find(Game::PageNames::kSongListFull, "HomeSideBtns");
        return o ? o->GetComponent<Game::UI_HomeSideBtns>() : nullptr;
    }
    engine::GameObject* LuckyDraw() const {
        return ui.Find(Game::PageNames::kSongListFull, "HomeSideBtns", "LuckyDraw");
    }
    // Matches by substring and returns whole lines, so a failed comparison prints what was logged
    // rather than a bare count.
    std::vector<std::string> InfoLines(const std::string& text) const {
        std::vector<std::string> out;
        for (const auto& line : log.sink->Messages(engine::LogLevel::Info))
            if (line.find(text) != std::string::npos) out.push_back(line);
        return out;
    }
};

// The same, with the home page in a view state of its own other than "Welcome".
class HomeSideBtnsOtherStateTest : public HomeSideBtnsTest {
  protected:
    // The state's name and the pages' references to it are plain strings that must agree, so both
    // are renamed. Changing one alone would leave the home page pointing at a state that no longer
    // exists under that name.
    void EditPages(ViewSystem::ViewSystemSaveData& data) override {
        const std::string welcome = Game::UI_HomeSideBtns::kWelcomeState;
        bool renamed = false;
        for (const auto& node : data.viewStateNodeSaveDatas)
            if (node && node->data.viewState && node->data.viewState->name == welcome) {
                node->data.viewState->name = "Elsewhere";
                renamed = true;
            }
        // Stops here if no node carried the welcome name. The pages would otherwise be moved to a
        // state that was never made.
        ASSERT_TRUE(renamed);
        for (const auto& page : data.viewPagesNodeSaveDatas)
            if (page && page->data.viewPage && page->data.viewPage->viewState == welcome)
                page->data.viewPage->viewState = "Elsewhere";
    }
};

TEST_F(HomeSideBtnsTest, TheColumnAndItsLuckyDrawButtonShowOnTheShippedHomePage) {
    ASSERT_EQ(Controller()->currentViewState->name, Game::UI_HomeSideBtns::kWelcomeState);
    const auto state = ui.StateOf(Game::PageNames::kSongListFull, "HomeSideBtns");
    EXPECT_TRUE(state.showed);
    EXPECT_TRUE(state.active);
    auto* column = Column();
    ASSERT_NE(column, nullptr);
    ASSERT_NE(LuckyDraw(), nullptr);
    // The field must hold the very element on the found object; a link to some other element would
    // leave the column steering the wrong button.
    EXPECT_EQ(column->luckyDrawViewElement.Get(),
              LuckyDraw()->GetComponent<ViewSystem::ViewElement>());
    EXPECT_TRUE(LuckyDraw()->activeInHierarchy());
}

// The column itself still shows here, so the hidden button is down to the view state and not to a
// missing parent.
TEST_F(HomeSideBtnsOtherStateTest, InAnotherViewStateTheLuckyDrawButtonStaysHidden) {
    ASSERT_EQ(Controller()->currentViewState->name, "Elsewhere");
    EXPECT_TRUE(ui.StateOf(Game::PageNames::kSongListFull, "HomeSideBtns").showed);
    ASSERT_NE(LuckyDraw(), nullptr);
    EXPECT_FALSE(LuckyDraw()->activeInHierarchy());
}

TEST_F(HomeSideBtnsTest, TheColumnLeavesWhenThePageChangesToTheStoreOnly) {
    auto* column = Column();
    ASSERT_NE(column, nullptr);
    auto* c = Controller();
    const auto home = c->currentViewPage;
    // Told of a page change while it is still up: it leaves on the store page alone.
    struct Case {
        const char* page;
        bool leaves;
    };
    // The battle case runs first because it must leave the column up for the store case, which
    // takes it down.
    for (const Case& k :
         {Case{Game::PageNames::kBattle, false}, Case{Game::PageNames::kStore, true}}) {
        SCOPED_TRACE(k.page);
        auto it = c->viewPages.find(k.page);
        ASSERT_NE(it, c->viewPages.end());
        // Swaps the current page by hand, so OnChangedPage sees the new page while the home page
        // is really still up. The real page goes back before Settle, so the frames that follow run
        // on a consistent controller.
        c->currentViewPage = it->second;
        column->OnChangedPage();
        c->currentViewPage = home;
        Settle();
        EXPECT_EQ(ui.StateOf(Game::PageNames::kSongListFull, "HomeSideBtns").showed, !k.leaves);
    }
    // And through the navigation bar: back on the home page it is up, on the store page not.
    ASSERT_TRUE(nav->GoToPage(Game::PageNames::kBattle));
    Settle();
    // The store case above left the column hidden, so a trip to the battle page and back brings it
    // up again. Without that, the last check would pass on a column that was already gone.
    ASSERT_TRUE(nav->GoToPage(Game::PageNames::kSongListFull));
    Settle();
    ASSERT_TRUE(ui.StateOf(Game::PageNames::kSongListFull, "HomeSideBtns").showed);
    ASSERT_TRUE(nav->GoToPage(Game::PageNames::kStore));
    Settle();
    EXPECT_FALSE(ui.StateOf(Game::PageNames::kSongListFull, "HomeSideBtns").showed);
}

TEST_F(HomeSideBtnsTest, TheLuckyDrawButtonShowsWithoutItsDotWhileThereAreNoDraws) {
    ASSERT_EQ(Controller()->currentViewState->name, Game::UI_HomeSideBtns::kWelcomeState);
    ASSERT_NE(LuckyDraw(), nullptr);
    EXPECT_TRUE(LuckyDraw()->activeInHierarchy());
    auto* dot = LuckyDraw()->GetComponent<Game::UI_NotifyVisuals>();
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->notifyType, Game::UI_Notify::NotifyType::LuckyDraw);
    auto* mark = ui.Find(Game::PageNames::kSongListFull, "HomeSideBtns", "LuckyDraw/Dot");
    ASSERT_NE(mark, nullptr);
    // Registered while shown, and not shown: there are no draws to tell of yet.
    const auto& registry = Game::UI_Notify::avaliableNotify();
    // Being in the registry and having a visible mark are separate: the button registers when
    // shown, and the mark waits for something to tell.
    EXPECT_NE(std::find(registry.begin(), registry.end(), dot), registry.end());
    EXPECT_FALSE(mark->activeSelf());
}

TEST_F(HomeSideBtnsTest, APressOnTheLuckyDrawSaysItIsNotThereWhileNoOpenerIsInstalled) {
    // Takes away the opener installed with the screens, which leaves the press with its logged
    // message.
    Game::ScreenLinks::openLuckyDraw = nullptr;
    ASSERT_TRUE(ui.Tap(Game::PageNames::kSongListFull, "HomeSideBtns", "LuckyDraw"));
    EXPECT_EQ(InfoLines(Game::ScreenLinks::kNoLuckyDraw).size(), 1u);
    int opened = 0;
    Game::ScreenLinks::openLuckyDraw = [&] { ++opened; };
    // Drops the line from the first press, so the empty result below speaks for the second press
    // alone.
    log.sink->Clear();
    ASSERT_TRUE(ui.Tap(Game::PageNames::kSongListFull, "HomeSideBtns", "LuckyDraw"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(InfoLines(Game::ScreenLinks::kNoLuckyDraw), std::vector<std::string>{});
}

// The screens install the lucky draw's opener: the overlay over the plain background, with the
// home page kept to return to.
TEST_F(HomeSideBtnsTest, APressOnTheLuckyDrawOpensTheDrawOverThePlainBackground) {
    ASSERT_TRUE(ui.Tap(Game::PageNames::kSongListFull, "HomeSideBtns", "LuckyDraw"));
    Settle();
    EXPECT_EQ(InfoLines(Game::ScreenLinks::kNoLuckyDraw), std::vector<std::string>{});
    EXPECT_TRUE(Controller()->IsOverPageLive(Game::PageNames::kLuckyDraw, false));
    // The page underneath changes as well as the overlay on top, which is why the page to return
    // to is kept apart in lastPage.
    EXPECT_EQ(Controller()->currentViewPage->name, Game::PageNames::kSolidBG);
    EXPECT_EQ(Game::UI_LuckyDrawPage::lastPage, Game::PageNames::kSongListFull);
}

}  // namespace
}  // namespace game_test
