/*
 * Checks the random choice behind a draw: which skins are eligible, that each is equally likely,
 * and that a seed fixes the order. The fixture seeds the shared generator before each test and
 * resets it afterwards, so the statistical result is repeatable and later tests are not affected.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/skin/SkinFixture.h"
#include "utility/utilitys/RandomUtility.h"

namespace {

using Game::SkinKind;

class SkinPick : public game_test::SkinTest {
  protected:
    SkinPick() { QuillbeamGames::RandomUtility::SetSeed(20261227u); }
    ~SkinPick() override { QuillbeamGames::RandomUtility::Reset(); }
};

// Chi-square of the counts against equal shares.
double ChiSquare(const std::map<std::string, int>& counts, int draws) {
    // The division is done in double, so a draw count that does not divide evenly keeps its
    // fraction. Counts of 2100, 1950 and 1950 from 6000 draws expect 2000 each and give (10000 +
    // 2500 + 2500) / 2000 = 7.5.
    const double expected = static_cast<double>(draws) / static_cast<double>(counts.size());
    double sum = 0.0;
    for (const auto& [id, n] : counts) sum += (n - expected) * (n - expected) / expected;
    return sum;
}

TEST_F(SkinPick, ThePickIsUniformAmongTheKindsUnownedNormalSkins) {
    // Head_02 and Head_04 are owned (a draw, the ads); the VIP head belongs to everyone.
    AddHead("Head_VIP", Method::VIP);
    Start();
    Head("Head_02")->isUnlock = true;
    Head("Head_04")->watchAdTimes = 3;
    constexpr int kDraws = 6000;
    // The eligible ids are entered at zero so that one which is never picked still counts as a
    // share, and so that any other id can be recognised.
    std::map<std::string, int> counts{{"Head_01", 0}, {"Head_03", 0}, {"Head_05", 0}};
    for (int i = 0; i < kDraws; ++i) {
        auto* skin = skins.GetOneNotOwnedHeadData();
        ASSERT_NE(skin, nullptr);
        // This must come before the increment, since operator[] would quietly add an unknown id.
        ASSERT_TRUE(counts.count(skin->id)) << skin->id << " is owned or not drawable";
        ++counts[skin->id];
    }
    // Two degrees of freedom: 13.82 is the 0.1 % bound.
    EXPECT_LT(ChiSquare(counts, kDraws), 13.82);
}

TEST_F(SkinPick, EveryKindPicksFromItsOwnListAndNoneOnceAllAreOwned) {
    Start();
    EXPECT_EQ(skins.GetOneNotOwnedBodyPaintData()->Kind(), SkinKind::BodyPaint);
    EXPECT_EQ(skins.GetOneNotOwnedBoardPaintData()->Kind(), SkinKind::BoardPaint);
    for (auto* skin : skins.Skins(SkinKind::BoardPaint)) skin->isUnlock = true;
    // An exhausted kind answers null and does not borrow from another kind, so callers must check
    // the result.
    EXPECT_EQ(skins.GetOneNotOwnedBoardPaintData(), nullptr);
    EXPECT_NE(skins.GetOneNotOwnedHeadData(), nullptr);
}

TEST_F(SkinPick, TheSameSeedDrawsTheSameSkinsInTheSameOrder) {
    Start();
    SetCoins(100000);
    // The ids in the order five draws own them, from a fresh catalogue.
    auto drawOrder = [this] {
        QuillbeamGames::RandomUtility::SetSeed(7u);
        // Locking the heads again makes them drawable and brings the price back to the first
        // entry. Coins are not restored, but two rounds cost far less than the 100000 set above.
        for (auto* skin : skins.Skins(SkinKind::Head)) skin->isUnlock = false;
        std::string ids;
        for (int i = 0; i < 5; ++i) {
            std::map<std::string, bool> before;
            // The draw does not return its skin, so ownership is noted before it and compared
            // afterwards.
            for (auto* skin : skins.Skins(SkinKind::Head)) before[skin->id] = skin->IsUnlock();
            EXPECT_TRUE(skins.GachaHead());
            for (auto* skin : skins.Skins(SkinKind::Head))
                if (skin->IsUnlock() && !before[skin->id]) ids += skin->id + " ";
        }
        return ids;
    };
    const std::string first = drawOrder();
    // Each entry is "Head_0N" plus a space, 8 characters, so 40 in total. A draw that unlocked
    // nothing new would make it shorter.
    EXPECT_EQ(first.size(), 5u * 8u) << first;  // five different heads, each drawn once
    EXPECT_EQ(drawOrder(), first);
}

}  // namespace
