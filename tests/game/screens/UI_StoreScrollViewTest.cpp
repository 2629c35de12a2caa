#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/screens/ScreenLinks.h"
#include "game/screens/UI_CurrencyBar.h"
#include "game/screens/UI_TabControl.h"

namespace game_test {
namespace {

using Game::UI_StoreScrollView;

class StorePageTest : public StoreTest {
  protected:
    ~StorePageTest() override { Game::ScreenLinks::Reset(); }
    engine::RectTransform* Goods() const {
        return engine::RectTransform::Of(ui.Find(kStore, kStore, "Scroll/Viewport/Goods"));
    }
    // The shipped goods fit the view; taller, they scroll (a store with more goods).
    void MakeGoodsTall() {
        Goods()->SetSizeDelta({Goods()->sizeDelta().x, 4000.0f});
        ui.StepFrames(1);
    }
};

TEST_F(StorePageTest, TheStoreShowsItsGoodsTabAtTheTopOfItsScrollView) {
    MakeGoodsTall();
    store->OnTabChange();
    EXPECT_EQ(store->currentStoreTabs, UI_StoreScrollView::StoreTabs::Goods);
    ASSERT_NE(store->scrollRect.Get(), nullptr);
    ASSERT_EQ(store->tabContants.size(), 1u);
    EXPECT_EQ(store->tabContants[0].Get(), Goods());
    EXPECT_EQ(store->scrollRect->content(), Goods());
    EXPECT_TRUE(Goods()->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(store->scrollRect->verticalNormalizedPosition(), 1.0f);
    ASSERT_NE(store->tabControl.Get(), nullptr);
    EXPECT_EQ(store->tabControl->currentSelectedToggleIndex, 0);
    // The gifts are the page's, in their order.
    std::string ids;
    for (auto& item : store->freeDaily) ids += item->id + " ";
    EXPECT_EQ(ids, "Small Medium Large ");
}

TEST_F(StorePageTest, TheLinkButtonsOpenTheChatServerAndTheFeedbackForm) {
    int discord = 0, form = 0;
    Game::ScreenLinks::openDiscord = [&] { ++discord; };
    Game::ScreenLinks::openGoogleForm = [&] { ++form; };
    ASSERT_TRUE(ui.Tap(kStore, kStore, "BtnDiscord"));
    EXPECT_EQ(discord, 1);
    EXPECT_EQ(form, 0);
    ASSERT_TRUE(ui.Tap(kStore, kStore, "BtnMail"));
    EXPECT_EQ(discord, 1);
    EXPECT_EQ(form, 1);
}

TEST_F(StorePageTest, TheCoinCountersAddButtonShowsTheGoodsOnTheStoreAndOpensItElsewhere) {
    // Scrolled away and on the goods tab already: the press keeps the page and sets position 0.
    MakeGoodsTall();
    store->scrollRect->SetVerticalNormalizedPosition(0.6f);
    ASSERT_TRUE(ui.Tap("Welcome", "TopBar", "Currency/Add"));
    Settle();
    EXPECT_EQ(CurrentPage(), kStore);
    EXPECT_EQ(store->currentStoreTabs, UI_StoreScrollView::StoreTabs::Goods);
    EXPECT_FLOAT_EQ(store->scrollRect->verticalNormalizedPosition(), 0.0f);

    Controller()->ChangePage("Workshop");
    Settle();
    ASSERT_TRUE(ui.Tap("Welcome", "TopBar", "Currency/Add"));
    Settle();
    EXPECT_EQ(CurrentPage(), kStore);
    EXPECT_TRUE(Goods()->gameObject()->activeInHierarchy());
}

TEST_F(StorePageTest, ChangePageToSelectsTheTabThroughTheTabBar) {
    MakeGoodsTall();
    int changes = 0;
    store->tabControl->OnTabChange.AddListener([&] { ++changes; });
    store->scrollRect->SetVerticalNormalizedPosition(0.3f);
    // Goods is on already: the tab bar raises nothing and the page stays where it is.
    store->ChangePageTo(UI_StoreScrollView::StoreTabs::Goods);
    EXPECT_EQ(changes, 0);
    // A tab change shows the tab's content at its top.
    store->OnTabChange();
    EXPECT_FLOAT_EQ(store->scrollRect->verticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(store->scrollRect->content(), Goods());
}

TEST_F(StorePageTest, TheShortcutsAnswerOnlyWhileTheStoreExists) {
    EXPECT_TRUE(static_cast<bool>(Game::UI_CurrencyBar::ShowStoreGoods));
    EXPECT_TRUE(static_cast<bool>(Game::UI_CurrencyBar::ScrollStoreToTop));
    engine::EngineObject::DestroyImmediate(store->gameObject());
    EXPECT_FALSE(static_cast<bool>(Game::UI_CurrencyBar::ShowStoreGoods));
    EXPECT_FALSE(static_cast<bool>(Game::UI_CurrencyBar::ScrollStoreToTop));
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

// A store of the test's own, made in the scene: two gifts under one id and one of no coins.
TEST_F(StorePageTest, GiftsThatShareAnIdOrPayNothingAreLoggedAndStillAnswer) {
    auto* root = engine::GameObject::Create("OtherStore", scene);
    auto add = [&](const char* name, const char* id, int amount) {
        auto* o = engine::GameObject::CreateChild(name, root);
        auto* item = o->AddComponent<Game::UI_StoreDailyItem>();
        item->id = id;
        item->rewardAmount = amount;
    };
    add("A", "Twin", 10);
    add("B", "Twin", 20);
    add("C", "Nothing", 0);
    log.sink->Clear();
    auto* other = root->AddComponent<UI_StoreScrollView>();
    EXPECT_TRUE(other->GetIsNeedNotify());
    EXPECT_EQ(log.sink->Messages(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "Store: two daily gifts have the id 'Twin'; they share one claim a day.",
                  "Store: the daily gift 'Nothing' pays 0 coins."}));
    EXPECT_EQ(other->freeDaily.size(), 3u);
}

}  // namespace
}  // namespace game_test
