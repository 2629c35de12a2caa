#include <gtest/gtest.h>

#include <string>

#include "LobbyPictureFixture.h"
#include "engine/ManualClock.h"
#include "engine/WallClock.h"
#include "game/currency/CurrencySystem.h"
#include "game/screens/UI_GetReward.h"
#include "game/screens/UI_StoreDailyItem.h"
#include "game/screens/UI_StoreScrollView.h"

namespace game_test {
namespace {

// The shipped store page drawn at 1080 x 1920.
class StorePictureTest : public LobbyPictureTest {
  protected:
    void SetUp() override {
        LobbyPictureTest::SetUp();
        if (IsSkipped()) return;
        Game::Currency coin;
        coin.type = Game::Currency::Type::Coin;
        coins.datas.push_back(coin);
        coins.Init();
        Controller()->ChangePage("Store");
        Settle();
        store = Game::UI_StoreScrollView::Instance();
        ASSERT_NE(store, nullptr);
        for (auto& item : store->freeDaily) item->currencySystem = &coins;
    }
    engine::Rect Part(const std::string& id, const std::string& part) {
        auto* o = Get("Store", "Store", "Scroll/Viewport/Goods/Gift_" + id + "/" + part);
        return o ? ScreenRect(*o) : engine::Rect{};
    }
    static engine::Vector2 Centre(const engine::Rect& r) {
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    engine::Color At(const engine::Vector2& p) { return PixelAt(p.x, p.y); }

    Game::CurrencySystem coins;
    Game::UI_StoreScrollView* store = nullptr;
};

// The page covers the screen with its ground and its title sits under the top bar; each gift
// shows its dot, its amount and its claim button, all between the tab bar and the links.
TEST_F(StorePictureTest, TheStoreShowsEachGiftWithItsDotAmountAndButtonUnderItsTitle) {
    DrawFrame();
    testing_support::SaveScreen("store");
    auto* page = Get("Store", "Store");
    auto* bar = Get("Welcome", "TopBar");
    ASSERT_TRUE(page && bar);
    EXPECT_EQ(ScreenRect(*page), (engine::Rect{0, 0, 1080, 1920}));
    const engine::Color ground = ColourOf(*page);
    for (const auto& p : {engine::Vector2{20, 240}, engine::Vector2{1060, 1500}})
        ExpectNearColour(At(p), ground);
    auto* title = Get("Store", "Store", "Title");
    ASSERT_NE(title, nullptr);
    const engine::Rect t = ScreenRect(*title);
    EXPECT_LE(t.yMax(), ScreenRect(*bar).y) << "the title overlaps the top bar";
    const engine::Rect ink = InkIn(t, ground);
    ASSERT_GT(ink.width, 60.0f) << "no title drawn";
    EXPECT_NEAR(ink.x + ink.width * 0.5f, 540, 6.0f);

    const engine::Rect tabs = ScreenRect(*Get("Store", "Store", "Tabs"));
    const engine::Rect discord = ScreenRect(*Get("Store", "Store", "BtnDiscord"));
    for (const char* id : {"Small", "Medium", "Large"}) {
        SCOPED_TRACE(id);
        auto* row = Get("Store", "Store", std::string("Scroll/Viewport/Goods/Gift_") + id);
        ASSERT_NE(row, nullptr);
        const engine::Rect r = ScreenRect(*row);
        EXPECT_LT(r.yMax(), tabs.y);
        EXPECT_GT(r.y, discord.yMax());
        // The red dot at the row's top right corner.
        const engine::Color dot = At(Centre(Part(id, "Dot")));
        EXPECT_GT(dot.r, 0.8f);
        EXPECT_LT(dot.g, 0.3f);
        // The button in its own colour, its caption's ink inside it.
        auto* button =
            Get("Store", "Store", std::string("Scroll/Viewport/Goods/Gift_") + id + "/Button");
        const engine::Rect b = ScreenRect(*button);
        EXPECT_GT(InkIn(b, ColourOf(*button)).width, 40.0f) << "no caption on the button";
        // The amount in gold, with the coin before it.
        const engine::Rect amount = InkIn(Part(id, "Amount"), ColourOf(*row));
        EXPECT_GT(amount.width, 80.0f) << "no amount drawn";
    }
}

// After the claim the row is covered, its dot gone; the other gifts stay as they were.
TEST_F(StorePictureTest, AClaimedGiftIsDrawnCoveredWithoutItsDot) {
    DrawFrame();
    const engine::Vector2 button = Centre(Part("Small", "Button"));
    const engine::Vector2 dot = Centre(Part("Small", "Dot"));
    const engine::Color before = At(button);
    const engine::Color otherDot = At(Centre(Part("Medium", "Dot")));
    ASSERT_TRUE(ui.Tap("Store", "Store", "Scroll/Viewport/Goods/Gift_Small/Button"));
    Game::UI_GetReward::Close();
    Settle();
    DrawFrame();
    testing_support::SaveScreen("store-claimed");
    const engine::Color after = At(button);
    EXPECT_LT(after.r + after.g + after.b, (before.r + before.g + before.b) * 0.5f)
        << "the claimed gift's button is not covered";
    EXPECT_LT(At(dot).r, 0.5f) << "the claimed gift still shows its dot";
    ExpectNearColour(At(Centre(Part("Medium", "Dot"))), otherDot);
}

}  // namespace
}  // namespace game_test
