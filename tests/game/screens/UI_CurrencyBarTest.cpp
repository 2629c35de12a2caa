#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NavFixture.h"
#include "engine/ui/Selectable.h"
#include "game/screens/UI_CurrencyBar.h"
#include "viewsystem/ViewSystemSaveData.h"

namespace game_test {
namespace {

using Game::UI_CurrencyBar;
using ViewSystem::ViewControllerBase;

// The lobby with the navigation bar and the shipped pack unlock dialog ("PackUnlock"). The store
// page's answers to the add button are counted.
class CoinBarAddTest : public NavBarTest {
  protected:
    void SetUp() override {
        NavBarTest::SetUp();
        // The skin page's one-time tutorial is over.
        Game::UIManager::SetIsTutorialShowed(Game::PageNames::kTutorialSkin);
        UI_CurrencyBar::ShowStoreGoods = [this] { ++goods; };
        UI_CurrencyBar::ScrollStoreToTop = [this] { ++toTop; };
        listener = ViewControllerBase::OnViewPageChange.AddListener(
            [this](ViewControllerBase*, const ViewControllerBase::ViewPageEventArgs& e) {
                changes.push_back(e.currentViewPage ? e.currentViewPage->name : "");
            });
    }
    void TearDown() override { ViewControllerBase::OnViewPageChange.RemoveListener(listener); }
    void Go(const std::string& page) {
        if (CurrentPage() != page) {
            ASSERT_TRUE(nav->GoToPage(page));
        }
        Settle();
        ASSERT_EQ(CurrentPage(), page);
        changes.clear();
    }
    UI_CurrencyBar* LobbyCounter() const {
        auto* o = ui.Find("Welcome", "TopBar", "Currency");
        return o ? o->GetComponent<UI_CurrencyBar>() : nullptr;
    }

    int goods = 0, toTop = 0, listener = 0;
    std::vector<std::string> changes;
};

TEST_F(CoinBarAddTest, OnAnyOtherLobbyPageTheAddButtonOpensTheStoreThroughTheBar) {
    for (const char* page : {"SongList_Full", "Skin", "Battle", "Workshop"}) {
        SCOPED_TRACE(page);
        Go(page);
        goods = toTop = 0;
        ASSERT_TRUE(ui.Tap("Welcome", "TopBar", "Currency/Add"));
        Settle();
        EXPECT_EQ(CurrentPage(), "Store");
        EXPECT_EQ(nav->currentIndex, 0);
        EXPECT_EQ(changes, std::vector<std::string>{"Store"});
        EXPECT_EQ(goods, 0);
        EXPECT_EQ(toTop, 1);
    }
}

TEST_F(CoinBarAddTest, OnTheStoreTheAddButtonShowsTheGoodsWithoutAPageChange) {
    Go("Store");
    ASSERT_TRUE(ui.Tap("Welcome", "TopBar", "Currency/Add"));
    Settle();
    EXPECT_EQ(CurrentPage(), "Store");
    EXPECT_EQ(changes, std::vector<std::string>{});
    EXPECT_EQ(goods, 1);
    EXPECT_EQ(toTop, 1);
    // A store without its goods view says so and still changes nothing.
    UI_CurrencyBar::ResetStatics();
    log.sink->Clear();
    ASSERT_TRUE(ui.Tap("Welcome", "TopBar", "Currency/Add"));
    Settle();
    EXPECT_EQ(CurrentPage(), "Store");
    EXPECT_EQ(changes, std::vector<std::string>{});
    EXPECT_EQ(log.sink->Count("no goods view", engine::LogLevel::Info), 1u);
}

TEST_F(CoinBarAddTest, WhileThePackUnlockDialogIsLiveTheAddButtonDoesNothing) {
    for (const char* page : {"Battle", "Store"}) {
        SCOPED_TRACE(page);
        Go(page);
        goods = toTop = 0;
        Controller()->ShowOverlayViewPage(UI_CurrencyBar::kPackUnlockPage);
        Settle();
        ASSERT_TRUE(Live(UI_CurrencyBar::kPackUnlockPage));
        auto* counter = LobbyCounter();
        ASSERT_NE(counter, nullptr);
        ASSERT_NE(counter->btnAdd.Get(), nullptr);
        counter->btnAdd->onClick().Invoke();
        Settle();
        EXPECT_EQ(CurrentPage(), page);
        EXPECT_EQ(changes, std::vector<std::string>{});
        EXPECT_EQ(goods + toTop, 0);
        Controller()->LeaveOverlayViewPage(UI_CurrencyBar::kPackUnlockPage, 0.4f);
        Settle();
    }
}

// The shipped pages have no pack unlock dialog yet: asking for it must not log an error.
TEST_F(NavBarTest, WithTheShippedPagesTheAddButtonOpensTheStoreWithoutAnError) {
    ASSERT_TRUE(ui.Tap("Welcome", "TopBar", "Currency/Add"));
    Settle();
    EXPECT_EQ(CurrentPage(), "Store");
    EXPECT_EQ(log.sink->Messages(engine::LogLevel::Error), std::vector<std::string>{});
}

// The result page's own flow ends the run: its bar's counter offers no way to the store.
TEST_F(NavBarTest, OnlyTheLobbysCoinCounterHasAnAddButton) {
    EXPECT_NE(ui.Find("Welcome", "TopBar", "Currency/Add"), nullptr);
    // The unique bar is the result page's.
    ASSERT_NE(bar->currencyBar.Get(), nullptr);
    EXPECT_EQ(bar->currencyBar->btnAdd.Get(), nullptr);
}

}  // namespace
}  // namespace game_test
