/*
 * Exercises the one-time coin gift that the home page lays over itself, from offer to claim. The
 * fixture puts a purse of 54 coins behind the run data and clears the saved claim flag, so a test
 * starts with the gift unclaimed. TryShow opens the overlay, Gift() hands its component that run
 * data, and a tap on Claim pays the purse, sets the flag, sends coins flying and closes the
 * overlay. The flag in the prefs, whether set by a claim or by an applied snapshot, is what stops
 * later offers and later payments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ResultPageFixture.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/currency/CurrencySystem.h"
#include "game/screens/UI_FirstGift.h"
#include "utility/components/effects/TraceBehaviour.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"

namespace game_test {
namespace {

using EntityToPrefs::PrefsProvider;
using Game::UI_FirstGift;

// The home page with a purse of 54 coins behind the run data.
class FirstGiftTest : public ResultPageTest {
  protected:
    void SetUp() override {
        ResultPageTest::SetUp();
        Game::Currency coin;
        coin.type = Game::Currency::Type::Coin;
        coins.datas.push_back(coin);
        // The amount is set after Init, on the entry GetCurrency returns, because Coins() reads
        // that same entry back.
        coins.Init();
        coins.GetCurrency(Game::Currency::Type::Coin)->amount = 54;
        run.currencySystem = &coins;
        Controller()->ChangePage("SongList_Full");
        Settle();
        // A player who has not claimed it yet (the home page just shown has not offered it).
        provider->DeleteKey(UI_FirstGift::PP_FirstGift);
    }
    int Coins() { return coins.GetCurrency(Game::Currency::Type::Coin)->amount; }
    // Counts the coins the pool has handed out and not yet taken back; without a template or a
    // pool for it the answer is 0, not a failure.
    int Flying() const {
        auto* trace = manager->coinTraceTemplate;
        auto* pool = trace ? QuillbeamGames::ObjectPoolManager::GetObjectPool(trace) : nullptr;
        return pool ? pool->UsingCount() : 0;
    }
    // The overlay's component, given the test's run data.
    UI_FirstGift* Gift() {
        // Run data is set at each call, so a test that checks the purse calls this once the
        // overlay is up and before it taps Claim.
        auto* o = ui.Find(UI_FirstGift::kPage, UI_FirstGift::kPage);
        auto* gift = o ? o->GetComponent<UI_FirstGift>() : nullptr;
        if (gift) gift->mainGamePlayData = &run;
        return gift;
    }
    float PanelScale() { return Gift()->panel->transform()->localScale().x; }

    Game::CurrencySystem coins;
};

TEST_F(FirstGiftTest, TheClaimPaysFiveHundredCoinsOnceFliesAHundredAndIsInTheSnapshot) {
    EXPECT_FALSE(UI_FirstGift::isFirstGiftClaimed());
    ASSERT_TRUE(UI_FirstGift::TryShow());
    Settle();
    ASSERT_TRUE(Live(UI_FirstGift::kPage));
    ASSERT_NE(Gift(), nullptr);
    EXPECT_EQ(ui.LabelText(UI_FirstGift::kPage, UI_FirstGift::kPage, "Panel/Desc"),
              "500 coins to start your ride");

    ASSERT_TRUE(ui.Tap(UI_FirstGift::kPage, UI_FirstGift::kPage, "Panel/Claim"));
    // The money arrives with the tap, not with the flying coins: 54 + 500 = 554 before the test
    // steps a frame.
    EXPECT_EQ(Coins(), 554);
    // The flight is only a picture of the payment: 100 coins fly for an amount of 500.
    EXPECT_EQ(Flying(), 100);
    EXPECT_TRUE(UI_FirstGift::isFirstGiftClaimed());
    // The key is spelled out instead of using PP_FirstGift, so renaming the saved key fails here.
    EXPECT_EQ(PrefsProvider::GetSnapShot().intData.at("PP_FirstGiftGet"), 1);
    Settle(0.6f);
    EXPECT_FALSE(Live(UI_FirstGift::kPage));
    // Every coin lands on the counter and goes back to its pool.
    bool landed = false;
    for (float t = 0; t < 5 && !landed; t += 0.05f) {
        ui.StepFrames(1);
        landed = Flying() == 0;
    }
    EXPECT_TRUE(landed);
    // Landing must add nothing, as the whole sum was paid at the tap.
    EXPECT_EQ(Coins(), 554);
    // ... on the counter the home page shows.
    const auto counter = ui.ScreenRect("Welcome", "TopBar", "Currency");
    ASSERT_TRUE(counter.has_value());
    int atCounter = 0;
    // By now the coins are back in the pool, so they are looked up by type and judged by the
    // position they were left at.
    for (auto* coin : E().FindObjectsOfType<QuillbeamGames::TraceBehaviour>(true)) {
        const auto at = coin->transform()->position();
        if (std::abs(at.x - (counter->x + counter->width / 2)) < 1.0f &&
            std::abs(at.y - (counter->y + counter->height / 2)) < 1.0f)
            ++atCounter;
    }
    EXPECT_EQ(atCounter, 100);

    // Never offered again.
    EXPECT_FALSE(UI_FirstGift::TryShow());
    Settle();
    EXPECT_FALSE(Live(UI_FirstGift::kPage));
}

TEST_F(FirstGiftTest, TheHomePageOffersTheGiftAtEachShowUntilItIsClaimed) {
    EXPECT_FALSE(Live(UI_FirstGift::kPage));
    Controller()->ChangePage("Battle");
    Settle();
    EXPECT_FALSE(Live(UI_FirstGift::kPage)) << "only the home page offers it";
    Controller()->ChangePage("SongList_Full");
    Settle();
    ASSERT_TRUE(Live(UI_FirstGift::kPage));
    // Besides checking for null, this call gives the component the test's run data, which the
    // claim below needs to pay into this purse.
    ASSERT_NE(Gift(), nullptr);
    ASSERT_TRUE(ui.Tap(UI_FirstGift::kPage, UI_FirstGift::kPage, "Panel/Claim"));
    Settle(0.6f);
    Controller()->ChangePage("Battle");
    Settle();
    Controller()->ChangePage("SongList_Full");
    Settle();
    EXPECT_FALSE(Live(UI_FirstGift::kPage));
    EXPECT_EQ(Coins(), 554);
}

TEST_F(FirstGiftTest, AClaimOfAGiftClaimedElsewhereOnlyClosesTheOverlay) {
    // The flag comes with a cloud download.
    PrefsProvider::SnapShotData cloud;
    cloud.intData["PP_FirstGiftGet"] = 1;
    PrefsProvider::ApplySnapShot(cloud);
    EXPECT_TRUE(UI_FirstGift::isFirstGiftClaimed());
    EXPECT_FALSE(UI_FirstGift::TryShow());
    Settle();
    EXPECT_FALSE(Live(UI_FirstGift::kPage));

    // Opened all the same (an overlay shown by hand): the claim pays nothing and closes it.
    Controller()->ShowOverlayViewPage(UI_FirstGift::kPage);
    Settle();
    ASSERT_TRUE(Live(UI_FirstGift::kPage));
    // The purse must stay at 54 here: the claim looks at the flag again and does not rely on
    // TryShow having refused.
    ASSERT_TRUE(ui.Tap(UI_FirstGift::kPage, UI_FirstGift::kPage, "Panel/Claim"));
    EXPECT_EQ(Coins(), 54);
    EXPECT_EQ(Flying(), 0);
    Settle(0.6f);
    EXPECT_FALSE(Live(UI_FirstGift::kPage));
}

TEST_F(FirstGiftTest, TheShowSaysTheAmountPlaysTheEffectsAndPopsThePanelFromPointEight) {
    ASSERT_TRUE(UI_FirstGift::TryShow());
    // A single frame, not Settle, so that sampling begins while the pop is still near its small
    // end.
    ui.StepFrames(1);
    auto* gift = Gift();
    ASSERT_NE(gift, nullptr);
    ASSERT_NE(gift->panel.Get(), nullptr);
    ASSERT_FALSE(gift->particlesToPlay.empty());
    for (auto& vfx : gift->particlesToPlay) EXPECT_TRUE(vfx->isPlaying());
    // The elastic pop: from 0.8 past 1 and back, settled on 1 after its second.
    float least = 2.0f, most = 0.0f;
    for (float t = 0; t < 1.1f; t += 0.05f) {
        least = std::min(least, PanelScale());
        most = std::max(most, PanelScale());
        ui.StepFrames(1);
    }
    // The three bounds together describe the curve: it does not start below 0.8, is caught under
    // 1, and overshoots by more than 0.02.
    EXPECT_GE(least, 0.8f - 1e-4f);
    EXPECT_LT(least, 1.0f);
    EXPECT_GT(most, 1.02f);
    EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
    Controller()->LeaveOverlayViewPage(UI_FirstGift::kPage, 0.4f);
    Settle();

    // Another amount shows in the text and is what the claim pays.
    gift->firstPrize_coin_count = 750;
    // Leaving the overlay without a claim sets no flag, so the gift can be offered again.
    ASSERT_TRUE(UI_FirstGift::TryShow());
    Settle();
    EXPECT_EQ(ui.LabelText(UI_FirstGift::kPage, UI_FirstGift::kPage, "Panel/Desc"),
              "750 coins to start your ride");
    ASSERT_TRUE(ui.Tap(UI_FirstGift::kPage, UI_FirstGift::kPage, "Panel/Claim"));
    // 54 + 750 = 804; the first showing paid nothing.
    EXPECT_EQ(Coins(), 804);
}

}  // namespace
}  // namespace game_test
