/*
 * Checks weighted picks, shuffles and random strings, both by exact traces and by statistics. Two
 * random sources are kept apart: weighted picks and strings draw from the engine's source, while
 * Shuffle draws from a shared generator that a test may reseed or replace. Tests prove which
 * source a call uses by restoring a known state and comparing the results. The statistical tests
 * start from fixed seeds, so they give the same counts on each run, and their tolerances are
 * several standard deviations wide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "utility/utilitys/RandomUtility.h"

using namespace QuillbeamGames;

namespace {

class RandomUtilityTest : public testing::Test {
  protected:
    // Both sources are set to a known state, because a test that inherited the position left by
    // the previous one would depend on the order in which tests run.
    void SetUp() override {
        engine::Random::InitState(2024);
        RandomUtility::Reset();
    }
    // A source set by a test holds references to that test's local variables. Dropping it here
    // keeps a later shuffle from calling into variables that no longer exist.
    void TearDown() override { RandomUtility::Reset(); }
};

// An empty string passes, so length is checked separately by the callers that need it.
bool IsLowerHex(const std::string& s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

TEST_F(RandomUtilityTest, IndexByWeightNeverPicksAZeroWeight) {
    // The total is 5, so the draw is 1 to 5. Subtracting the leading 0 leaves it at 1 or more and
    // the walk moves on, then subtracting 5 brings it to 0 or less and stops at index 1.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(RandomUtility::RandomIndexByWeight({0, 5, 0}), 1);
}

TEST_F(RandomUtilityTest, IndexByWeightReportsMinusOneWhenNothingCanBeChosen) {
    EXPECT_EQ(RandomUtility::RandomIndexByWeight({}), -1);
    EXPECT_EQ(RandomUtility::RandomIndexByWeight({0, 0, 0}), -1);
}

TEST_F(RandomUtilityTest, IndexByWeightDrawsInProportionToTheWeights) {
    std::map<int, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[RandomUtility::RandomIndexByWeight({1, 3})];
    EXPECT_EQ(counts.size(), 2u);
    // A weight of 1 in a total of 4 gives 1000 of 4000 draws, with a standard deviation of about
    // 27. The tolerance of 120 is more than four of those.
    EXPECT_NEAR(counts[0], 1000, 120);
    EXPECT_NEAR(counts[1], 3000, 120);

    std::map<int, int> even;
    for (int i = 0; i < 2000; ++i) ++even[RandomUtility::RandomIndexByWeight({1, 1})];
    EXPECT_NEAR(even[0], 1000, 100);
    EXPECT_NEAR(even[1], 1000, 100);
}

TEST_F(RandomUtilityTest, IndexByWeightDrawsFromTheEngineSource) {
    std::vector<int> weights = {3, 1, 4, 1, 5, 9, 2, 6};
    engine::Random::InitState(77);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(RandomUtility::RandomIndexByWeight(weights));
    engine::Random::InitState(77);
    std::vector<int> second;
    for (int i = 0; i < 50; ++i) second.push_back(RandomUtility::RandomIndexByWeight(weights));
    EXPECT_EQ(first, second);
    // The walk subtracts weights from a draw in 1..total: reproduce the first pick by hand.
    engine::Random::InitState(77);
    // The weights add up to 31 and the upper bound is exclusive, so 32 gives a draw of 1 to 31. A
    // draw of 8, for example, goes 8 - 3 = 5, 5 - 1 = 4, 4 - 4 = 0 and stops at index 2.
    int n = engine::Random::Range(1, 32);
    int expected = 0;
    while ((n -= weights[static_cast<size_t>(expected)]) >= 1) ++expected;
    EXPECT_EQ(first[0], expected);
}

TEST_F(RandomUtilityTest, IndexByWeightHandlesWeightSumsBeyondTheIntRange) {
    // The two large weights add up to 4294967294, which does not fit an int, so the total must be
    // kept in a wider type. Index 2 has weight 0 and must not appear.
    std::vector<int> weights = {INT32_MAX, INT32_MAX, 0};
    for (int i = 0; i < 50; ++i) {
        int index = RandomUtility::RandomIndexByWeight(weights);
        EXPECT_TRUE(index == 0 || index == 1) << index;
    }
}

TEST_F(RandomUtilityTest, ItemsByWeightDrawEachItemAtMostOnceAndZeroTheirWeights) {
    std::vector<std::pair<std::string, int>> items = {{"A", 1}, {"B", 1}};
    // Three passes are asked of two items. Each pick sets its weight to 0, so the third pass finds
    // nothing to choose and adds nothing. The result is sorted because the order of the picks is
    // random.
    std::vector<std::string> picked = RandomUtility::RandomItemByWeight(items, 3);
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(items[0].second, 0);
    EXPECT_EQ(items[1].second, 0);
    EXPECT_EQ(items[0].first, "A");
}

TEST_F(RandomUtilityTest, ItemsByWeightSkipZeroWeightsAndMakeNoPassBelowOne) {
    std::vector<std::pair<int, int>> items = {{10, 0}, {20, 4}, {30, 0}};
    EXPECT_TRUE(RandomUtility::RandomItemByWeight(items, 0).empty());
    EXPECT_EQ(items[1].second, 4) << "no pass, no change";
    // Without a count, one pass is made. It takes the only item with a weight and zeroes it in the
    // caller's list, which is why the two passes requested afterwards come back empty.
    EXPECT_EQ(RandomUtility::RandomItemByWeight(items), std::vector<int>{20});
    EXPECT_EQ(items[1].second, 0);
    EXPECT_TRUE(RandomUtility::RandomItemByWeight(items, 2).empty());
}

TEST_F(RandomUtilityTest, SeededShuffleSwapsEachElementWithTheSeedCharacterModuloCount) {
    std::vector<char> list = {'a', 'b', 'c'};
    std::vector<char>& result = RandomUtility::ShuffleWithSeed(list, "AAA");
    EXPECT_EQ(&result, &list) << "in place";
    // The character A is 65 and 65 mod 3 = 2, so each position swaps with index 2: i0 gives c b a,
    // i1 gives c a b, and i2 swaps with itself.
    EXPECT_EQ(list, (std::vector<char>{'c', 'a', 'b'}));

    std::vector<int> again = {1, 2, 3, 4, 5};
    std::vector<int> copy = again;
    RandomUtility::ShuffleWithSeed(again, "seed!!");
    RandomUtility::ShuffleWithSeed(copy, "seed!!");
    EXPECT_EQ(again, copy) << "same seed, same order";
}

TEST_F(RandomUtilityTest, SeededShuffleRefusesASeedShorterThanTheList) {
    std::vector<char> list = {'a', 'b', 'c'};
    try {
        RandomUtility::ShuffleWithSeed(list, "AA");
        FAIL() << "a short seed must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Seed length must more then source length");
    }
    // The length is checked before the first swap, so a refused call leaves the caller's list in
    // its old order.
    EXPECT_EQ(list, (std::vector<char>{'a', 'b', 'c'}));
}

TEST_F(RandomUtilityTest, SeededShuffleCountsTheSeedInUtf16Units) {
    // U+1F600 is two UTF-16 units: 0xD83D (55357 mod 3 = 1) and 0xDE00 (56832 mod 3 = 0).
    std::vector<char> list = {'a', 'b', 'c'};
    RandomUtility::ShuffleWithSeed(list,
                                   "\xF0\x9F\x98\x80"
                                   "A");
    // i0 <-> 1: b a c; i1 <-> 0: a b c; i2 <-> 65 mod 3 = 2: a b c
    EXPECT_EQ(list, (std::vector<char>{'a', 'b', 'c'}));
    // The accented letter takes two bytes but only one UTF-16 unit, so this seed has three bytes
    // and two units. Three elements need three units, hence the refusal.
    std::vector<char> three = {'a', 'b', 'c'};
    EXPECT_THROW(RandomUtility::ShuffleWithSeed(three,
                                                "\xC3\xA9"
                                                "A"),
                 std::invalid_argument);
}

TEST_F(RandomUtilityTest, ShuffleReordersInPlaceAndIsReproducibleFromTheSeed) {
    std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int>& result = RandomUtility::Shuffle(list);
    EXPECT_EQ(&result, &list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    RandomUtility::SetSeed(42);
    std::vector<int> a = {1, 2, 3, 4, 5, 6, 7, 8};
    RandomUtility::Shuffle(a);
    RandomUtility::SetSeed(42);
    std::vector<int> b = {1, 2, 3, 4, 5, 6, 7, 8};
    RandomUtility::Shuffle(b);
    EXPECT_EQ(a, b);
}

TEST_F(RandomUtilityTest, ShuffleGivesEveryOrderWithEqualChance) {
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> list = {1, 2, 3};
        ++counts[RandomUtility::Shuffle(list)];
    }
    EXPECT_EQ(counts.size(), 6u);
    // Three elements have 6 orders, so each is expected 1000 times in 6000 shuffles. The standard
    // deviation is about 29, well inside the tolerance of 150.
    for (const auto& [order, count] : counts) EXPECT_NEAR(count, 1000, 150);
}

TEST_F(RandomUtilityTest, ShuffleOfOneElementDrawsNothing) {
    std::vector<int> reference = {1, 2, 3, 4, 5};
    RandomUtility::Shuffle(reference);

    // The generator returns to the state that produced the reference. If either of the two
    // shuffles below drew a number, the five-element shuffle after them would start one draw later
    // and differ from it.
    RandomUtility::Reset();
    std::vector<int> single = {7};
    std::vector<int> empty;
    EXPECT_EQ(RandomUtility::Shuffle(single), std::vector<int>{7});
    EXPECT_TRUE(RandomUtility::Shuffle(empty).empty());
    std::vector<int> list = {1, 2, 3, 4, 5};
    RandomUtility::Shuffle(list);
    EXPECT_EQ(list, reference) << "the shared generator was not advanced";
}

TEST_F(RandomUtilityTest, ShuffleLeavesTheEngineSourceAlone) {
    engine::Random::InitState(3);
    float expected = engine::Random::Value();
    engine::Random::InitState(3);
    std::vector<int> list = {1, 2, 3, 4};
    RandomUtility::Shuffle(list);
    // The next engine value is still the first one after seeding, so the shuffle in between took
    // none from that source.
    EXPECT_EQ(engine::Random::Value(), expected);
}

TEST_F(RandomUtilityTest, RandomStringIsLowercaseHexOfTheRequestedLength) {
    // One identifier gives 32 hex digits, so the lengths lie below, at and above that. A length of
    // 33 needs part of a second identifier and 70 part of a third.
    for (int length : {0, 1, 10, 32, 33, 70}) {
        std::string s = RandomUtility::GetRandomString(length);
        EXPECT_EQ(s.size(), static_cast<size_t>(length));
        EXPECT_TRUE(IsLowerHex(s)) << s;
    }
    EXPECT_EQ(RandomUtility::GetRandomString(-3), "");
    std::string id = RandomUtility::GetRandomString(32);
    // In the text of an identifier without dashes, the digit at index 12 is the version number.
    EXPECT_EQ(id[12], '4') << "version-4 identifier text";
    EXPECT_NE(RandomUtility::GetRandomString(32), id);
    engine::Random::InitState(8);
    std::string a = RandomUtility::GetRandomString(40);
    engine::Random::InitState(8);
    EXPECT_EQ(RandomUtility::GetRandomString(40), a);
}

TEST_F(RandomUtilityTest, RandomTakesEveryCharacterFromTheSource) {
    std::string s = RandomUtility::Random("abc", 300);
    EXPECT_EQ(s.size(), 300u);
    EXPECT_EQ(std::set<char>(s.begin(), s.end()), (std::set<char>{'a', 'b', 'c'}));
    EXPECT_EQ(RandomUtility::Random("xyz", 0), "");
    EXPECT_EQ(RandomUtility::Random("q", 4), "qqqq");
    std::string accented = RandomUtility::Random("\xC3\xA9", 3);
    // The source is a single character of two bytes, so three picks make six bytes. Picking single
    // bytes could split the character and give invalid UTF-8.
    EXPECT_EQ(accented, "\xC3\xA9\xC3\xA9\xC3\xA9") << "whole characters, not bytes";
    EXPECT_THROW(RandomUtility::Random("", 2), std::invalid_argument);

    engine::Random::InitState(11);
    std::string first = RandomUtility::Random("0123456789", 20);
    engine::Random::InitState(11);
    EXPECT_EQ(RandomUtility::Random("0123456789", 20), first);
    EXPECT_NE(RandomUtility::Random("0123456789", 20), first) << "two calls in a row differ";
}

namespace {

// The 24 orders of {0, 1, 2, 3}, counted over many shuffles.
using OrderCounts = std::map<std::vector<int>, int>;

// Pearson's statistic of the counts against 24 equally likely orders (an order never seen
// counts with 0).
double ChiSquareOverTheOrders(const OrderCounts& counts, int shuffles) {
    // A fractional expectation is allowed. For 24000 shuffles it is exactly 1000 per order.
    const double expected = shuffles / 24.0;
    double sum = 0.0;
    int seen = 0;
    for (const auto& [order, count] : counts) {
        sum += (count - expected) * (count - expected) / expected;
        ++seen;
    }
    // An order that was never seen has no entry in the map, so the loop misses it. Its term is (0
    // - expected)^2 / expected, which is just expected, and it is added here once for each missing
    // order.
    return sum + (24 - seen) * expected;
}

// The well-known faulty shuffle: every position swaps with any position. Its 4^4 equally likely
// swap sequences cannot fall evenly on 24 orders.
void NaiveShuffle(std::vector<int>& list, std::mt19937& generator) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        std::uniform_int_distribution<int> any(0, n - 1);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(any(generator))]);
    }
}

// Chi-square with 23 degrees of freedom exceeds 49.73 with probability 0.001.
constexpr double kChiSquareBound = 49.73;
// This expects 1000 of each order. A biased shuffle's statistic grows with the number of shuffles,
// so a much smaller number could let the naive shuffle slip under the bound.
constexpr int kShuffles = 24000;

}  // namespace

TEST_F(RandomUtilityTest, ShuffleOrdersPassTheChiSquareBoundThatTheNaiveShuffleFails) {
    // The fixed seed makes the statistic the same on each run, so the bound cannot fail by chance
    // now and then. The source captures this generator by reference, so it must stay alive while
    // shuffles draw from it.
    std::mt19937 generator(20240607u);
    RandomUtility::SetSource([&generator] { return static_cast<uint32_t>(generator()); });
    OrderCounts shuffled;
    for (int i = 0; i < kShuffles; ++i) {
        std::vector<int> list = {0, 1, 2, 3};
        ++shuffled[RandomUtility::Shuffle(list)];
    }
    EXPECT_EQ(shuffled.size(), 24u);
    EXPECT_LT(ChiSquareOverTheOrders(shuffled, kShuffles), kChiSquareBound);

    // The same bound rejects the naive shuffle on the same kind of generator.
    std::mt19937 naiveGenerator(20240607u);
    OrderCounts naive;
    for (int i = 0; i < kShuffles; ++i) {
        std::vector<int> list = {0, 1, 2, 3};
        NaiveShuffle(list, naiveGenerator);
        ++naive[list];
    }
    EXPECT_GT(ChiSquareOverTheOrders(naive, kShuffles), kChiSquareBound);
}

TEST_F(RandomUtilityTest, ShuffleDrawsFromTheSourceSetInPlaceOfTheSharedGenerator) {
    int draws = 0;
    RandomUtility::SetSource([&draws] {
        ++draws;
        return 0u;  // always the first position
    });
    std::vector<char> list = {'a', 'b', 'c', 'd'};
    // From the back: 3 swaps with 0 (d b c a), 2 with 0 (c b d a), 1 with 0 (b c d a).
    EXPECT_EQ(RandomUtility::Shuffle(list), (std::vector<char>{'b', 'c', 'd', 'a'}));
    // Four elements take three draws, because the last remaining position has nothing left to swap
    // with.
    EXPECT_EQ(draws, 3);

    // A null source brings back the shared generator. It was not advanced while the other source
    // was in use, which is why this shuffle matches the one made right after Reset.
    RandomUtility::SetSource(nullptr);
    std::vector<int> a = {1, 2, 3, 4, 5, 6, 7, 8};
    RandomUtility::Shuffle(a);
    EXPECT_EQ(draws, 3);
    RandomUtility::Reset();
    std::vector<int> b = {1, 2, 3, 4, 5, 6, 7, 8};
    RandomUtility::Shuffle(b);
    EXPECT_EQ(a, b) << "the shared generator at its default seed again";
}
