/*
 * Checks a stack with a size limit that forgets its oldest element instead of refusing a new one.
 * The tests cover order, the empty state, refilling after Clear, and the two unusual capacities,
 * zero and negative.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utility/utilitys/FixedSizeStack.h"

using namespace QuillbeamGames;

namespace {
// Copies the elements in iteration order, which runs from the top down to the oldest.
template <class T>
std::vector<T> TopDown(const FixedSizeStack<T>& s) {
    return {s.begin(), s.end()};
}
}  // namespace

TEST(FixedSizeStack, DropsTheOldestElementWhenPushedAtCapacity) {
    FixedSizeStack<int> s(2);
    s.Push(1);
    s.Push(2);
    // The third push exceeds the capacity of 2, so 1 is dropped from the bottom and 3, 2 remain.
    s.Push(3);
    EXPECT_EQ(s.Count(), 2);
    EXPECT_EQ(TopDown(s), (std::vector<int>{3, 2}));
    EXPECT_EQ(s.Peek(), 3);
    EXPECT_TRUE(s.IsTop(3));
    EXPECT_FALSE(s.IsTop(2));
    EXPECT_TRUE(s.Contains(2));
    EXPECT_FALSE(s.Contains(1));
}

TEST(FixedSizeStack, PopsFromTheTopAndRefusesWhenEmpty) {
    FixedSizeStack<int> s(2);
    s.Push(1);
    s.Push(2);
    s.Push(3);
    EXPECT_EQ(s.Pop(), 3);
    EXPECT_EQ(s.Pop(), 2);
    try {
        // Caught by hand so that the message can be compared as well; FAIL is reached if nothing
        // is thrown.
        s.Pop();
        FAIL() << "popping an empty stack must throw";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "The Stack is empty");
    }
    EXPECT_THROW(s.Peek(), InvalidOperationException);
    EXPECT_EQ(s.Count(), 0);
    // Asking about 0 shows that an empty stack answers false and neither throws nor matches a
    // default value.
    EXPECT_FALSE(s.IsTop(0));
    EXPECT_FALSE(s.Contains(0));
}

TEST(FixedSizeStack, ClearEmptiesItAndItCanBeFilledAgain) {
    FixedSizeStack<std::string> s(3);
    s.Push("a");
    s.Push("b");
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
    s.Push("c");
    EXPECT_EQ(s.Peek(), "c");
    EXPECT_EQ(s.Count(), 1);
}

TEST(FixedSizeStack, WithCapacityZeroRefusesEveryPushAndWithANegativeOneNeverFills) {
    FixedSizeStack<int> none(0);
    // A limit of zero makes Push throw, unlike a full stack of positive size.
    EXPECT_THROW(none.Push(1), InvalidOperationException);
    EXPECT_EQ(none.Count(), 0);

    FixedSizeStack<int> unbounded(-1);
    for (int i = 0; i < 100; ++i) unbounded.Push(i);
    EXPECT_EQ(unbounded.Count(), 100);
    EXPECT_TRUE(unbounded.Contains(0));
    EXPECT_TRUE(unbounded.IsTop(99));
}
