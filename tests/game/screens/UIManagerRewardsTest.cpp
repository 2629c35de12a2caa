/*
 * Checks how the screen manager shows rewards and shortages: coins and marks that fly over the
 * result page, the bubble for missing coins and the leaderboard handler. Flights are followed
 * through the object pools, where the number of objects in use is the number in the air. The
 * bubble tests compare its position with the coin counter, in canvas units from the screen's
 * centre. The leaderboard test swaps the service hook for a counter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ResultPageFixture.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UILayout.h"
#include "game/currency/CurrencySystem.h"
#include "game/screens/UIManager.h"
#include "game/screens/UI_CurrencyBar.h"
#include "game/screens/UI_MessageBubble.h"
#include "utility/components/effects/TraceBehaviour.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"

namespace game_test {
namespace {

class UIManagerRewardsTest : public ResultPageTest {
  protected:
    // A null template or one without a pool counts as zero, so zero can mean landed or not yet
    // launched.
    int Flying(QuillbeamGames::TraceBehaviour* trace) const {
        auto* pool = trace ? QuillbeamGames::ObjectPoolManager::GetObjectPool(trace) : nullptr;
        return pool ? pool->UsingCount() : 0;
    }
    // The middle of the coin counter in screen pixels, the space the flyers' positions are
    // compared in.
    engine::Vector3 CounterCentre() const {
        auto* rect = engine::RectTransform::Of(bar->currencyBar->gameObject());
        const auto r = engine::UILayout::ScreenRectOf(*rect);
        return {r.x + r.width / 2, r.y + r.height / 2, 0};
    }
};

TEST_F(UIManagerRewardsTest, OneCoinFliesToTheTopBarsCoinCounterAndGoesBackToItsPool) {
    ShowResult();
    Settle();
    auto* flyer = manager->SpawnSoda(engine::Vector3{540, 960, 0});
    ASSERT_NE(flyer, nullptr);
    // Proves the coin is in the air first; otherwise the wait below would end on its first frame
    // without any flight.
    EXPECT_EQ(Flying(manager->coinTraceTemplate), 1);
    engine::Vector3 target = CounterCentre();
    bool arrived = false;
    // Gives the flight up to 4 s, about 80 frames of 0.05 s.
    for (float t = 0; t < 4 && !arrived; t += 0.05f) {
        ui.StepFrames(1);
        arrived = Flying(manager->coinTraceTemplate) == 0;
    }
    EXPECT_TRUE(arrived);
    // The pool keeps the returned flyer instead of destroying it, so its last position can still
    // be read.
    EXPECT_NEAR(flyer->transform()->position().x, target.x, 1.0f);
    EXPECT_NEAR(flyer->transform()->position().y, target.y, 1.0f);
}

TEST_F(UIManagerRewardsTest, TheRevealFliesOneCoinPerCoinAndOneMarkPerTenThousandPoints) {
    NewResult(12, 0.87f, 73500, false, 0.0f);
    ShowResult();
    int coins = 0, marks = 0;
    for (float t = 0; t < 4 && !page->IsRevealDone(); t += 0.05f) {
        ui.StepFrames(1);
        // Keeps the peak, not a running total: it equals the number launched only if all of them
        // are in the air together in some frame.
        coins = std::max(coins, Flying(manager->coinTraceTemplate));
        marks = std::max(marks, Flying(manager->expTraceTemplate));
    }
    EXPECT_EQ(coins, 44);
    // 73500 points hold seven full ten thousands and a rest of 3500, and the rest earns a mark of
    // its own: eight.
    EXPECT_EQ(marks, 8);
}

TEST_F(UIManagerRewardsTest, TheNotEnoughCoinsBubblePointsAtTheCoinCounterWithTheCoinIcon) {
    ShowResult();
    Settle();
    manager->ShowCurrencyNotEnoughBubble();
    ui.StepFrames(3);
    ASSERT_TRUE(Live(Game::UI_MessageBubble::kPage));
    auto* bubble = Controller()->GetInjectionInstance<Game::UI_MessageBubble>();
    ASSERT_NE(bubble, nullptr);
    auto* text = bubble->body()->gameObject()->Find("Text")->GetComponent<engine::Text>();
    // Sprite 0 is the slot the coin holds in the shipped Default set.
    EXPECT_EQ(text->text(), "Not enough <sprite=0>");
    // At the counter on the bar's right, not at the screen's centre.
    EXPECT_GT(bubble->showPosition.x, 200.0f);
    // Measured from the centre, the top edge is at 960, so above 600 means within the top 360 of
    // 1920 units.
    EXPECT_GT(bubble->showPosition.y, 600.0f);
}

TEST_F(UIManagerRewardsTest, AShortCoinUnlockInTheLobbyPointsTheBubbleAtTheShownCoinCounter) {
    Game::CurrencySystem coins;
    Game::Currency coin;
    coin.type = Game::Currency::Type::Coin;
    coins.datas.push_back(coin);
    coins.Init();
    // Too few for the song's price: the callback must not run and the purse must keep all 249.
    coins.GetCurrency(Game::Currency::Type::Coin)->amount = 249;
    song->currencySystem = &coins;
    Controller()->ChangePage("SongList_Full");
    Settle();
    bool unlocked = false;
    song->UnlockByCoin([&] { unlocked = true; });
    ui.StepFrames(3);
    EXPECT_FALSE(unlocked);
    EXPECT_EQ(coins.GetCurrency(Game::Currency::Type::Coin)->amount, 249);
    ASSERT_TRUE(Live(Game::UI_MessageBubble::kPage));
    auto* bubble = Controller()->GetInjectionInstance<Game::UI_MessageBubble>();
    ASSERT_NE(bubble, nullptr);
    // The counter the player sees on the home page, in the canvas's units (1080 x 1920 at
    // scale 1, origin at the screen's centre).
    const auto shown = ui.ScreenRect("Welcome", "TopBar", "Currency");
    ASSERT_TRUE(shown.has_value());
    // Moves the origin from the corner to the centre: a counter centred at pixel (900, 1800) gives
    // (360, 840).
    EXPECT_NEAR(bubble->showPosition.x, shown->x + shown->width / 2 - 540, 0.5f);
    EXPECT_NEAR(bubble->showPosition.y, shown->y + shown->height / 2 - 960, 0.5f);
    // The purse is local to this test and the song outlives it, so the pointer is cleared before
    // the purse goes away.
    song->currencySystem = nullptr;
}

TEST_F(UIManagerRewardsTest, TheLeaderboardHandlerOpensTheCurrentPacksBoard) {
    int opened = 0;
    Game::ScreenServices::Current().showPackLeaderBoard = [&] { ++opened; };
    manager->OnLeaderBoard(nullptr);
    // No frame is stepped in between: the handler calls the hook at once, and once only.
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace game_test
