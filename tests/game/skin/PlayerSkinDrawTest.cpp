/*
 * Exercises the paid skin draw: price lookup, coin check, random unlock, finish overlay, payment
 * and analytics. The fixture hooks each visible effect into one list, `calls`, so a test can check
 * the order of effects across systems as well as their presence. The price depends on how many
 * Normal skins of that kind are owned, so each draw changes the cost of the next. Tests clear the
 * list after their setup, because setting coins and earlier draws also write to it.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "game/analytics/AnalyticsManager.h"
#include "game/skin/SkinFixture.h"

namespace {

using Game::PlayerSkinData;
using Game::PlayerSkinItemData;
using Game::SkinKind;

// Five Normal heads at [0, 100, 200]; draws, bubbles, finishes and analytics events are
// recorded in order.
class SkinDraw : public game_test::SkinTest {
  protected:
    SkinDraw() {
        PlayerSkinData::ShowCurrencyNotEnoughBubble = [this] { calls.push_back("bubble"); };
        PlayerSkinData::OnGachaFinish = [this](PlayerSkinItemData& skin) {
            // Ownership and coins are read at the moment the finish runs, which is what reveals
            // whether the unlock and the payment came before or after it.
            calls.push_back("finish " + skin.id + (skin.IsUnlock() ? " owned" : " locked") +
                            " coins=" + std::to_string(Coins()));
        };
        currency.OnCurrencyChange.Add(
            [this] { calls.push_back("coins " + std::to_string(Coins())); });
        Game::AnalyticsManager::LogCustomEventImpl =
            [this](const std::string& name, const Game::AnalyticsManager::Parameters& p) {
                std::string line = name;
                // Parameters are appended as " key=value", so an event with one parameter reads
                // "GachaHead Skin_Head=Head_03".
                for (const auto& [key, value] : p)
                    line += " " + key + "=" + std::any_cast<std::string>(value);
                calls.push_back(line);
            };
    }

    int OwnedNormalHeads() {
        int owned = 0;
        for (auto* skin : skins.Skins(SkinKind::Head))
            if (skin->unlockMethod == Method::Normal && skin->IsUnlock()) ++owned;
        return owned;
    }

    std::vector<std::string> calls;
};

TEST_F(SkinDraw, PricesFollowTheOwnedCountThenTheLastEntryUntilTheCoinsRunShort) {
    Start();
    SetCoins(500);
    // The owned count indexes [0, 100, 200] and stays on the last entry: 0, 1, 2 and 3 owned give
    // 0, 100, 200 and 200. Together that is exactly the 500 coins.
    const int32_t expectedPrices[] = {0, 100, 200, 200};
    int32_t coins = 500;
    for (int32_t price : expectedPrices) {
        EXPECT_EQ(skins.GetGachaHeadPrice(), price);
        EXPECT_EQ(skins.IsHeadFree(), price == 0);
        ASSERT_TRUE(skins.GachaHead());
        coins -= price;
        EXPECT_EQ(Coins(), coins);
    }
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(OwnedNormalHeads(), 4);
    calls.clear();
    // One head is left, at 200: the bubble, and nothing changes.
    EXPECT_FALSE(skins.GachaHead());
    // The whole list is compared, so a coin change, a finish or an analytics event would fail it
    // as well.
    EXPECT_EQ(calls, std::vector<std::string>{"bubble"});
    EXPECT_EQ(OwnedNormalHeads(), 4);
    // Availability asks only whether a head is left to draw, not whether it can be paid for.
    EXPECT_TRUE(skins.IsHeadAvailableToDraw());
}

TEST_F(SkinDraw, AHeadOwnedThroughThreeAdsCountsForThePrice) {
    Start();
    auto* head = Head("Head_03");
    // Three watched ads make IsUnlock true without a draw, so the owned count is 1 and the price
    // moves to the second entry. At two ads both fall back.
    head->watchAdTimes = 3;
    EXPECT_TRUE(head->IsUnlock());
    EXPECT_EQ(skins.GetGachaHeadPrice(), 100);
    head->watchAdTimes = 2;
    EXPECT_FALSE(head->IsUnlock());
    EXPECT_EQ(skins.GetGachaHeadPrice(), 0);
}

TEST_F(SkinDraw, OnceTheLastDrawableHeadIsDrawnADrawTakesNothing) {
    Start();
    SetCoins(10000);
    // Five draws cost 0 + 100 + 200 + 200 + 200 = 700, so coins cannot be what stops the sixth.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(skins.GachaHead()) << i;
    EXPECT_FALSE(skins.IsHeadAvailableToDraw());
    EXPECT_TRUE(skins.IsBodyAvailableToDraw());
    const int32_t before = Coins();
    calls.clear();
    EXPECT_FALSE(skins.GachaHead());
    EXPECT_EQ(Coins(), before);
    // The streamed message is evaluated only on failure, when the list has a first entry to read.
    EXPECT_TRUE(calls.empty()) << calls.front();
}

TEST_F(SkinDraw, ADrawUnlocksAndShowsTheOverlayBeforeTheCoinsGoThenLogsTheSkin) {
    Start();
    SetCoins(300);
    ASSERT_TRUE(skins.GachaHead());  // free
    calls.clear();
    ASSERT_TRUE(skins.GachaBoard());  // free as well: each kind counts its own skins
    calls.clear();
    ASSERT_TRUE(skins.GachaHead());
    // Without the overlay's page the overlay closes at once, which runs the finish.
    ASSERT_EQ(calls.size(), 3u);
    // The pick is random, so only the start of the id is fixed. rfind with position 0 is a prefix
    // test.
    EXPECT_EQ(calls[0].rfind("finish Head_0", 0), 0u) << calls[0];
    EXPECT_NE(calls[0].find(" owned coins=300"), std::string::npos) << calls[0];
    // This is the second head, priced at 100: the finish still saw 300 coins, and the payment then
    // leaves 200.
    EXPECT_EQ(calls[1], "coins 200");
    EXPECT_EQ(calls[2].rfind("GachaHead Skin_Head=Head_0", 0), 0u) << calls[2];
    // The drawn skin is stored as owned.
    const std::string drawn = calls[2].substr(std::string("GachaHead Skin_Head=").size());
    EXPECT_EQ(Stored("__entity.PlayerSkinItemData_Head." + drawn + ".isUnlock"), "__bool.True");
}

TEST_F(SkinDraw, EachKindLogsItsOwnEventAndParameter) {
    Start();
    ASSERT_TRUE(skins.GachaBody());
    ASSERT_TRUE(skins.GachaBoard());
    std::vector<std::string> events;
    // Cutting at '=' drops the random skin id and keeps the event and parameter names.
    for (auto& c : calls)
        if (c.rfind("Gacha", 0) == 0) events.push_back(c.substr(0, c.find('=')));
    EXPECT_EQ(events, (std::vector<std::string>{"GachaBody Skin_Body", "GachaBoard Skin_Board"}));
}

TEST_F(SkinDraw, AKindWithoutPricesCannotBeDrawn) {
    skins.gachaPrice_body.clear();
    Start();
    SetCoins(1000);
    EXPECT_FALSE(skins.IsBodyAvailableToDraw());
    EXPECT_FALSE(skins.IsBodyFree());
    EXPECT_FALSE(skins.GachaBody());
    EXPECT_EQ(Coins(), 1000);
    for (auto* skin : skins.Skins(SkinKind::BodyPaint))
        EXPECT_TRUE(skin->unlockMethod != Method::Normal || !skin->IsUnlock()) << skin->id;
}

}  // namespace
