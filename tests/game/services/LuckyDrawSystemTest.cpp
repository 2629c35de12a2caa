/*
 * Exercises the lucky draw's day: picking skins, the limit of three draws, the ad before each
 * draw, saving, granting and the odds. Most tests call Start, which builds a new system over the
 * same saved data, so a value that survives a second Start was really stored. The fake skins,
 * coins and clock belong to the fixture and outlive these restarts, which is why counts such as
 * skins->calls add up across them. The odds tests fix the random seed and compare many picks with
 * a table of weights.
 */
#include <gtest/gtest.h>

#include <any>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/JsonNode.h"
#include "engine/Random.h"
#include "game/services/LuckyDrawFixture.h"
#include "utility/singletons/RoutineManager.h"

namespace {

using game_test::FakeLuckyDrawSkins;
using game_test::LuckyDrawTest;
using Kind = Game::LuckyDrawSkinKind;
using Prize = Game::LuckyDrawSystem::LuckyDrawPrize;

// The (prize, id) entries of a prizeJson text, in order.
std::vector<std::pair<int64_t, std::string>> Entries(const std::string& json) {
    std::vector<std::pair<int64_t, std::string>> out;
    auto doc = engine::JsonNode::Parse(json);
    // Text that does not parse gives an empty list, so the caller's size check fails instead of
    // the helper crashing.
    if (!doc) return out;
    for (const auto& e : doc->elements()) {
        // A missing or unreadable field keeps -1 or an empty id, and the entry is still listed, so
        // the count of entries stays true.
        int64_t prize = -1;
        std::string id;
        if (auto* p = e.Find("prize")) (void)p->Read(prize);
        if (auto* i = e.Find("id")) (void)i->Read(id);
        out.emplace_back(prize, id);
    }
    return out;
}

// The draw count and the skin picks are separate: three draws are ready at once, while the picks
// wait for library.IsInit and follow in the next frame.
TEST_F(LuckyDrawTest, AFirstStartOffersThreeDrawsAtOnceAndPicksTheSkinPrizesOnceTheLibraryIsReady) {
    library.IsInit = false;
    Start();
    Frames(3);
    EXPECT_EQ(draw->LeftDrawTimes(), 3);
    EXPECT_TRUE(draw->prizeDictionary.empty());
    EXPECT_TRUE(skins->calls.empty()) << "no skin is picked before the library is ready";
    EXPECT_EQ(DrawOnce().has_value(), true) << "a draw works before the library is ready";

    library.IsInit = true;
    Frames(1);
    // The picks run board, head, body, which is not the numeric order of the prizes. The saved
    // text keeps the same order, as the checks below show with 7, 1 and 4.
    EXPECT_EQ(skins->calls, (std::vector<std::string>{"pick board", "pick head", "pick body"}));
    const auto saved = Entries(draw->prizeJson);
    ASSERT_EQ(saved.size(), 3u);
    // The stored number is the prize's enum value: 7 is Skin_Board, 1 is Skin_Head and 4 is
    // Skin_Body. Renumbering the enum would change the meaning of maps already saved.
    EXPECT_EQ(saved[0].first, 7);
    EXPECT_EQ(saved[1].first, 1);
    EXPECT_EQ(saved[2].first, 4);
    EXPECT_EQ(saved[0].second, draw->prizeDictionary[Prize::Skin_Board]);
    EXPECT_EQ(saved[1].second, draw->prizeDictionary[Prize::Skin_Head]);
    EXPECT_EQ(saved[2].second, draw->prizeDictionary[Prize::Skin_Body]);
    EXPECT_EQ(draw->lastResetPrizeDate, engine::DateTime::FromParts(2026, 3, 10));
}

// West of UTC: the UTC date turns while the local date stays, then the local date turns.
TEST_F(LuckyDrawTest, ARestartOnTheSameLocalDateKeepsTheDayAndTheNextLocalDateResets) {
    // Offsets are in seconds east of UTC, so five hours west is -18000.
    const int32_t west = -5 * 3600;
    At(2026, 3, 10, 23, 0, west);  // local 18:00 on the 10th
    Start();
    ASSERT_TRUE(DrawOnce().has_value());
    const auto prizes = draw->prizeDictionary;
    const auto drawn = draw->alreadyDrawPrize;

    At(2026, 3, 11, 1, 0, west);  // local 20:00, still the 10th
    Start();
    EXPECT_EQ(draw->LeftDrawTimes(), 2);
    EXPECT_EQ(draw->alreadyDrawPrize, drawn);
    EXPECT_EQ(draw->prizeDictionary, prizes);
    // The calls are counted over the whole test: three from the first start, still three here, and
    // six once the next local date has picked again.
    EXPECT_EQ(skins->calls.size(), 3u) << "no new pick";

    At(2026, 3, 11, 5, 30, west);  // local 00:30 on the 11th
    Start();
    EXPECT_EQ(draw->LeftDrawTimes(), 3);
    EXPECT_EQ(skins->calls.size(), 6u);
    // The stored date is the local one. 05:30 UTC less five hours is 00:30 on the 11th, so the
    // reset is dated the 11th.
    EXPECT_EQ(draw->lastResetPrizeDate, engine::DateTime::FromParts(2026, 3, 11));
}

TEST_F(LuckyDrawTest, ADeviceDateBeforeTheLastResetKeepsTheDayWithoutAnError) {
    Start();
    ASSERT_TRUE(DrawOnce().has_value());
    // The clock goes back two days. Only a later local date starts a new day; an earlier one keeps
    // the draw already used, so two of three are left.
    At(2026, 3, 8, 12, 0, 0);
    // Cleared so that the warning check below sees the second start alone.
    log.sink->Clear();
    Start();
    EXPECT_EQ(draw->LeftDrawTimes(), 2);
    EXPECT_EQ(draw->lastResetPrizeDate, engine::DateTime::FromParts(2026, 3, 10));
    EXPECT_TRUE(log.sink->Messages(engine::LogLevel::Warning).empty());
}

// Stored prize maps that hold nothing usable: each is logged, ignored, and the day resets.
TEST_F(LuckyDrawTest, AStoredPrizeMapWithNothingUsableIsLoggedAndResetsTheDay) {
    struct Case {
        const char* name;
        const char* json;
        const char* logged;
    };
    // The last case has no log text: an empty array is valid and raises no check for a warning,
    // yet it still holds no prize and so resets the day like the others.
    const Case cases[] = {
        {"no JSON", "{not json", "is not JSON"},
        {"not an array", R"({"prize":1,"id":"Head_01"})", "not an array"},
        {"prize above 9", R"([{"prize":12,"id":"Head_01"}])", "without a prize 0 to 9"},
        {"negative prize", R"([{"prize":-1,"id":"Head_01"}])", "without a prize 0 to 9"},
        {"unknown skin id", R"([{"prize":1,"id":"Head_99"}])", "Skin_Head has no skin"},
        {"id of another kind", R"([{"prize":4,"id":"Head_01"}])", "Skin_Body has no skin"},
        {"a coin prize", R"([{"prize":2,"id":"Head_01"}])", "Coin_Small has no skin"},
        {"empty array", "[]", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stored = Fresh();
        // Two draws used and today's date: without a reset one draw would be left. The three found
        // below can therefore come only from the unusable map.
        stored->alreadyDrawPrize = {0, 2};
        stored->lastResetPrizeDate = engine::DateTime::FromParts(2026, 3, 10);
        stored->prizeJson = c.json;
        // Written by one system and read by another, the one Start builds, so the broken text goes
        // through the real loading path.
        stored->Save();
        log.sink->Clear();
        skins->calls.clear();
        EXPECT_NO_THROW(Start());
        if (c.logged) {
            EXPECT_TRUE(log.sink->Contains(c.logged, engine::LogLevel::Warning));
        }
        EXPECT_EQ(draw->LeftDrawTimes(), 3) << "the reset clears the day's draws";
        EXPECT_EQ(skins->calls.size(), 3u) << "the skins are picked again";
        EXPECT_EQ(Entries(draw->prizeJson).size(), 3u);
    }
}

TEST_F(LuckyDrawTest, AStoredMapKeepsItsGoodEntriesAndDropsTheBadOnesWithoutAReset) {
    auto stored = Fresh();
    // Prizes run from 0 to 9, so 15 and -3 are dropped with a warning each. The remaining 2 counts
    // as one draw, which leaves 3 - 1 = 2.
    stored->alreadyDrawPrize = {2, 15, -3};
    stored->lastResetPrizeDate = engine::DateTime::FromParts(2026, 3, 10);
    // The board entry is good and the head entry names an unknown skin. One usable entry is enough
    // to keep the day, and the missing head is not picked again.
    stored->prizeJson = R"([{"prize":7,"id":"BoardPaint_02"},{"prize":1,"id":"Nobody"}])";
    stored->Save();
    Start();
    EXPECT_TRUE(skins->calls.empty()) << "no reset: the map still holds the board";
    EXPECT_EQ(draw->prizeDictionary,
              (std::map<Prize, std::string>{{Prize::Skin_Board, "BoardPaint_02"}}));
    EXPECT_EQ(draw->alreadyDrawPrize, (std::vector<int32_t>{2}));
    EXPECT_EQ(draw->LeftDrawTimes(), 2);
    EXPECT_TRUE(log.sink->Contains("stored drawn prize 15", engine::LogLevel::Warning));
    EXPECT_TRUE(log.sink->Contains("stored drawn prize -3", engine::LogLevel::Warning));
    EXPECT_TRUE(log.sink->Contains("id 'Nobody'", engine::LogLevel::Warning));
}

TEST_F(LuckyDrawTest, AFourthDrawOfTheDayAnswersNoneWithoutAskingForAnAd) {
    Start();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(DrawOnce().has_value());
    EXPECT_EQ(game_test::FakeAds().shownPlacements().size(), 3u);
    bool called = false;
    // Starts with a prize in it, so an empty value afterwards proves that the callback handed over
    // none.
    std::optional<Prize> got = Prize::Coin_Big;
    draw->DrawPrize([&](std::optional<Prize> p) {
        called = true;
        got = p;
    });
    EXPECT_TRUE(called) << "answered at once";
    EXPECT_FALSE(got.has_value());
    // Gives an ad asked for by mistake the time to show up before the placements are counted
    // again.
    Frames(6);
    EXPECT_EQ(game_test::FakeAds().shownPlacements().size(), 3u);
    EXPECT_EQ(draw->LeftDrawTimes(), 0);
}

TEST_F(LuckyDrawTest, AnAdThatBringsNoRewardDrawsAndCountsNothing) {
    using Answer = engine::OfflineAdProvider::Answer;
    Start();
    // The three answers run on the same system, so a draw wrongly counted for one would also show
    // in the next.
    for (Answer a : {Answer::Declined, Answer::Faild, Answer::Error}) {
        SCOPED_TRACE(static_cast<int>(a));
        game_test::FakeAds().SetAnswer(a);
        EXPECT_FALSE(DrawOnce().has_value());
        EXPECT_EQ(draw->LeftDrawTimes(), 3);
        EXPECT_TRUE(draw->alreadyDrawPrize.empty());
    }
    // The new system loads what is stored. Had a failed ad been saved as a draw, fewer than three
    // would be left.
    Start();
    EXPECT_EQ(draw->LeftDrawTimes(), 3) << "nothing was saved";
}

TEST_F(LuckyDrawTest, ADrawIsSavedAndTaggedLuckyDraw) {
    Start();
    const auto prize = DrawOnce();
    ASSERT_TRUE(prize.has_value());
    EXPECT_EQ(game_test::FakeAds().shownPlacements(), (std::vector<std::string>{""}));
    EXPECT_EQ(Game::AdFactory::Instance()->lastRewardAdAnalysicData(), "LuckyDraw");
    // The restart drops what was only in memory, so the drawn prize checked next must come from
    // the save.
    Start();
    EXPECT_EQ(draw->alreadyDrawPrize, (std::vector<int32_t>{static_cast<int32_t>(*prize)}));
    EXPECT_TRUE(draw->IsPrizeDrawed(*prize));
}

TEST_F(LuckyDrawTest, TheDrawsEventCarriesThePrizesMemberName) {
    Start();
    // A seed whose first pick from the full pool is Coin_Small2.
    uint32_t seed = 0;
    // Looks for a seed instead of fixing one, so the test does not depend on the generator's exact
    // numbers. Coin_Small2 has 4 of 28 shares, so about one seed in seven fits and the limit of
    // 1000 only guards against an endless loop.
    for (;; ++seed) {
        engine::Random::InitState(seed);
        if (draw->PickPrize() == Prize::Coin_Small2) break;
        ASSERT_LT(seed, 1000u);
    }
    // The search has used up a random number, so the seed is set again. PickPrize does not mark
    // its prize as drawn, so the real draw meets the same full pool and makes the same pick.
    engine::Random::InitState(seed);
    ASSERT_EQ(DrawOnce(), Prize::Coin_Small2);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().first, "Soda_Rush");
    ASSERT_EQ(events.back().second.size(), 1u);
    EXPECT_EQ(events.back().second[0].first, "Prize");
    // any_cast throws unless the stored type matches exactly, so this also requires the name to be
    // sent as a std::string and not as a char pointer.
    EXPECT_EQ(std::any_cast<std::string>(events.back().second[0].second), "Coin_Small2");
}

// Two draws started together with one left: the second ad's answer finds the day used up.
TEST_F(LuckyDrawTest, DrawsStartedTogetherNeverPassTheDaysLimit) {
    Start();
    ASSERT_TRUE(DrawOnce().has_value());
    ASSERT_TRUE(DrawOnce().has_value());
    std::vector<std::optional<Prize>> got;
    // Both calls are made while one draw is left, so both get past the check made at the start.
    // The limit has to be checked again when the ad answers, or four prizes would be drawn.
    draw->DrawPrize([&](std::optional<Prize> p) { got.push_back(p); });
    draw->DrawPrize([&](std::optional<Prize> p) { got.push_back(p); });
    Frames(6);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].has_value());
    EXPECT_FALSE(got[1].has_value());
    EXPECT_EQ(draw->alreadyDrawPrize.size(), 3u);
    EXPECT_EQ(draw->LeftDrawTimes(), 0);
}

TEST_F(LuckyDrawTest, GrantsPayTheTablesCoinsOrUnlockTheDaysSkin) {
    Start();
    struct Case {
        Prize prize;
        int32_t coins;
    };
    // Prizes in pairs, such as Coin_Mini and Coin_Mini2, pay the same amount; they are separate
    // cells of the draw. A skin pays no coins.
    const Case cases[] = {{Prize::Coin_Mini, 200},   {Prize::Coin_Mini2, 200},
                          {Prize::Coin_Small, 300},  {Prize::Coin_Small2, 300},
                          {Prize::Coin_Medium, 500}, {Prize::Coin_Big, 1000},
                          {Prize::Coin_Big2, 1000},  {Prize::Skin_Head, 0},
                          {Prize::Skin_Body, 0},     {Prize::Skin_Board, 0}};
    auto* host = QuillbeamGames::RoutineManager::Instance();
    ASSERT_NE(host, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(Game::LuckyDrawSystem::PrizeName(c.prize));
        const int32_t before = Coins();
        // The grant is run directly, without DrawPrize, so ten prizes can be granted in a day that
        // allows three draws.
        auto routine = host->StartCoroutine(draw->ShowGetPrizeAnimation(c.prize));
        Frames(2);
        EXPECT_EQ(Coins() - before, c.coins);
        if (Game::LuckyDrawSystem::IsSkinPrize(c.prize)) {
            const std::string& id = draw->prizeDictionary.at(c.prize);
            EXPECT_TRUE(skins->owned.count(id)) << id;
        }
    }
    EXPECT_EQ(skins->owned.size(), 3u) << "only the day's three skins";
}

TEST_F(LuckyDrawTest, ACellShowsTheDaysSkinOrTheCoinsOrNothingForAKindWithoutASkin) {
    // Owned before Start, so the reset finds no head to pick and the head's cell stays without a
    // skin or coins.
    skins->OwnAll(Kind::Head);
    Start();
    const auto head = draw->GetPrizeViewInfo(Prize::Skin_Head);
    EXPECT_TRUE(head.skinId.empty());
    EXPECT_FALSE(head.coin.has_value());
    const auto board = draw->GetPrizeViewInfo(Prize::Skin_Board);
    EXPECT_EQ(board.skinId, draw->prizeDictionary.at(Prize::Skin_Board));
    EXPECT_EQ(board.skinSprite, "Sprite/" + board.skinId);
    const auto big = draw->GetPrizeViewInfo(Prize::Coin_Big2);
    ASSERT_TRUE(big.coin.has_value());
    EXPECT_EQ(big.coin->second, 1000);
    EXPECT_EQ(big.songData, nullptr);
}

// Pearson's statistic of counts against expected shares (weights).
double ChiSquare(const std::map<Prize, int>& counts, const std::map<Prize, int>& weights, int n) {
    int total = 0;
    for (const auto& [p, w] : weights) total += w;
    double chi = 0;
    for (const auto& [p, w] : weights) {
        // With n = 28000, weight 5 and a total of 28, the expected count is 5000.
        const double expected = static_cast<double>(n) * w / total;
        const auto it = counts.find(p);
        // A prize that never came counts as zero and adds its whole expected count to the
        // statistic. The loop goes over the weights, so a prize counted but not weighted is not
        // noticed here; callers check that themselves.
        const double seen = it == counts.end() ? 0 : it->second;
        chi += (seen - expected) * (seen - expected) / expected;
    }
    return chi;
}

std::map<Prize, int> Picks(const Game::LuckyDrawSystem& d, int n) {
    std::map<Prize, int> counts;
    for (int i = 0; i < n; ++i) {
        // PickPrize leaves the system as it is, so each pick is made from the same pool. An empty
        // answer is left out of the counts.
        auto p = d.PickPrize();
        if (p) ++counts[*p];
    }
    return counts;
}

// Weights of the pool, written out by hand.
const std::map<Prize, int> kWeights = {{Prize::Coin_Mini, 5},   {Prize::Coin_Mini2, 5},
                                       {Prize::Coin_Small, 4},  {Prize::Coin_Small2, 4},
                                       {Prize::Coin_Medium, 2}, {Prize::Coin_Big, 2},
                                       {Prize::Coin_Big2, 2},   {Prize::Skin_Head, 1},
                                       {Prize::Skin_Body, 1},   {Prize::Skin_Board, 2}};

TEST_F(LuckyDrawTest, TheDrawsSharesFollowThePoolsWeights) {
    Start();
    engine::Random::InitState(2024);
    // The weights add up to 28, so this gives each unit of weight 1000 expected picks.
    const int n = 28000;
    const auto counts = Picks(*draw, n);
    // 9 degrees of freedom: 27.88 is exceeded by chance once in a thousand.
    EXPECT_LT(ChiSquare(counts, kWeights, n), 27.88);
    // 5/28 is about 0.179, and the margin of 0.01 allows 280 picks either way. The rarer head, at
    // about 0.036, gets half that margin.
    EXPECT_NEAR(counts.at(Prize::Coin_Mini) / double(n), 5.0 / 28, 0.01);
    EXPECT_NEAR(counts.at(Prize::Skin_Head) / double(n), 1.0 / 28, 0.005);
}

TEST_F(LuckyDrawTest, OnceCoinBigIsDrawnCoinMiniHasFiveInTwentySix) {
    Start();
    draw->alreadyDrawPrize = {static_cast<int32_t>(Prize::Coin_Big)};
    engine::Random::InitState(99);
    // Without Coin_Big's weight of 2 the total is 26, so a unit of weight again stands for 1000
    // picks.
    const int n = 26000;
    const auto counts = Picks(*draw, n);
    EXPECT_EQ(counts.count(Prize::Coin_Big), 0u);
    auto weights = kWeights;
    // Taken out of the expected shares too; left in, its zero count would add about 1857 to the
    // statistic and fail the test.
    weights.erase(Prize::Coin_Big);
    // 8 degrees of freedom: 26.12 at one in a thousand.
    EXPECT_LT(ChiSquare(counts, weights, n), 26.12);
    EXPECT_NEAR(counts.at(Prize::Coin_Mini) / double(n), 5.0 / 26, 0.01);
}

TEST_F(LuckyDrawTest, WithEveryHeadOwnedSkinHeadNeverComes) {
    skins->OwnAll(Kind::Head);
    Start();
    EXPECT_EQ(draw->prizeDictionary.count(Prize::Skin_Head), 0u);
    engine::Random::InitState(5);
    const auto counts = Picks(*draw, 10000);
    EXPECT_EQ(counts.count(Prize::Skin_Head), 0u);
    // The body is still in the pool, so only the kind without an unowned skin has dropped out.
    EXPECT_GT(counts.at(Prize::Skin_Body), 0);
}

TEST_F(LuckyDrawTest, ADrawnSkinCannotComeAgainOnceItIsOwned) {
    Start();
    const std::string board = draw->prizeDictionary.at(Prize::Skin_Board);
    // Only the ownership changes; the board keeps its entry in prizeDictionary. The pool must
    // therefore ask for ownership at each pick, not only when the day resets.
    skins->owned.insert(board);
    engine::Random::InitState(11);
    EXPECT_EQ(Picks(*draw, 5000).count(Prize::Skin_Board), 0u);
}

TEST_F(LuckyDrawTest, WithEverySkinOwnedEachStartGivesThreeFreshDraws) {
    skins->OwnAll(Kind::Head);
    skins->OwnAll(Kind::Body);
    skins->OwnAll(Kind::Board);
    Start();
    // With no skin to pick, the map stays empty after the reset. An empty stored map resets the
    // day, so the next start gives three draws again although one was saved on the same date.
    EXPECT_TRUE(draw->prizeDictionary.empty());
    ASSERT_TRUE(DrawOnce().has_value());
    Start();
    EXPECT_EQ(draw->LeftDrawTimes(), 3);
}

}  // namespace
