#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Block.h"

namespace {

using engine::Block;

Block Counter(std::vector<int>* trace, int n) {
    for (int i = 0; i < n; ++i) {
        trace->push_back(i);
        co_yield nullptr;
    }
}

Block Thrower() {
    co_yield nullptr;
    throw std::runtime_error("boom");
}

Block Yields(int value) {
    co_yield value;
}

Block Nested(std::vector<int>* trace) {
    co_yield Counter(trace, 1);
}

struct Guard {
    std::vector<std::string>* log;
    std::string name;
    ~Guard() { log->push_back(name); }
};

Block Guarded(std::vector<std::string>* log) {
    Guard g{log, "cleanup"};
    co_yield nullptr;
    co_yield nullptr;
}

TEST(Block, IsLazyAndAdvancesOneYieldAtATime) {
    std::vector<int> trace;
    Block b = Counter(&trace, 2);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(b.MoveNext());
    EXPECT_TRUE(b.Current().IsNone());
    EXPECT_TRUE(b.MoveNext());
    EXPECT_FALSE(b.MoveNext());
    EXPECT_EQ(trace, (std::vector<int>{0, 1}));
    EXPECT_FALSE(b.MoveNext());
}

TEST(Block, RethrowsFromTheAdvanceThatRanIntoTheError) {
    Block b = Thrower();
    EXPECT_TRUE(b.MoveNext());
    EXPECT_THROW(b.MoveNext(), std::runtime_error);
    EXPECT_FALSE(b.MoveNext());
}

TEST(Block, ReportsWhatWasYielded) {
    Block other = Yields(5);
    ASSERT_TRUE(other.MoveNext());
    ASSERT_TRUE(other.Current().IsOther());
    EXPECT_EQ(std::any_cast<int>(other.Current().AsOther()), 5);

    std::vector<int> trace;
    Block n = Nested(&trace);
    ASSERT_TRUE(n.MoveNext());
    EXPECT_TRUE(n.Current().IsBlock());
}

TEST(Block, DisposeRunsTheCleanupOfASuspendedBody) {
    std::vector<std::string> log;
    Block b = Guarded(&log);
    ASSERT_TRUE(b.MoveNext());
    EXPECT_TRUE(log.empty());
    b.Dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"cleanup"}));
    EXPECT_FALSE(b.MoveNext());
}

}  // namespace
