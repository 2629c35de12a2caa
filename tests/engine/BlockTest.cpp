#include <gtest/gtest.h>

#include <coroutine>
#include <memory>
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

// The promise declares a member named await_transform: a lookup through a class that also has
// one from another base is then ambiguous. (A promise with no such member would let every
// co_await of a standard awaitable through.)
struct OtherAwaitTransform {
    void await_transform();
};
template <class Promise>
struct BothAwaitTransforms : Promise, OtherAwaitTransform {};
template <class Promise>
concept DeclaresAwaitTransform = !requires {
    &BothAwaitTransforms<Promise>::await_transform;
};

// ...and none of it can be called, so every co_await in a block body is ill-formed.
template <class Promise, class Operand>
concept AwaitsOperand = requires(Promise& p, Operand&& x) {
    p.await_transform(static_cast<Operand&&>(x));
};

struct SomeWait : engine::Yieldable {};
struct PlainPromise {};

TEST(Block, RefusesCoAwaitAtCompileTime) {
    using Promise = Block::promise_type;
    static_assert(DeclaresAwaitTransform<Promise>);
    static_assert(!DeclaresAwaitTransform<PlainPromise>);  // the probe tells them apart
    static_assert(!AwaitsOperand<Promise, std::suspend_always>);
    static_assert(!AwaitsOperand<Promise, std::suspend_never&>);
    static_assert(!AwaitsOperand<Promise, Block>);
    static_assert(!AwaitsOperand<Promise, std::shared_ptr<SomeWait>>);
    static_assert(!AwaitsOperand<Promise, int>);
    // What a body does instead still compiles.
    static_assert(requires(Promise & p, Block b) { p.yield_value(b); });
    static_assert(requires(Promise & p, std::shared_ptr<SomeWait> w) { p.yield_value(w); });
}

}  // namespace
