/*
 * Coroutine blocks append to a shared vector of strings while a BlockStack drives them, so the
 * order of the entries shows which block ran, ended or was destroyed. Advance runs the top block
 * until it yields nullptr. A yielded Block goes on top and starts in the same call, and when it
 * ends the parent below is resumed. Advance returns null once the stack is empty or a halt
 * predicate says stop, and DisposeAll unwinds whatever is still suspended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/BlockStack.h"

namespace {

using engine::Block;
using engine::BlockStack;

// Lives in the coroutine frame, so its entry is written when the body ends and also when a
// suspended frame is destroyed.
struct Cleanup {
    std::vector<std::string>* out;
    std::string name;
    ~Cleanup() { out->push_back("~" + name); }
};

Block Leaf(std::vector<std::string>* out, std::string name, int steps) {
    Cleanup cleanup{out, name};
    for (int i = 1; i <= steps; ++i) {
        out->push_back(name + std::to_string(i));
        co_yield nullptr;
    }
}

Block Parent(std::vector<std::string>* out, std::string name, Block child) {
    Cleanup cleanup{out, name};
    out->push_back(name + "<");
    // The ">" entry below is written only if the stack resumes this body after the child has
    // ended.
    co_yield child;
    out->push_back(name + ">");
}

// Each level adds one as it ends, so depth 2 gives 3: the innermost block and its two ancestors.
Block Nest(int depth, int* reached) {
    if (depth == 0) {
        ++*reached;
        co_return;
    }
    co_yield Nest(depth - 1, reached);
    ++*reached;
}

Block Thrower() {
    co_yield nullptr;
    throw std::runtime_error("broken");
}

TEST(BlockStack, AYieldedBlockRunsInTheSameAdvanceAndItsParentGoesOnWhenItEnds) {
    std::vector<std::string> out;
    BlockStack stack(Parent(&out, "p", Leaf(&out, "c", 2)));
    ASSERT_NE(stack.Advance(), nullptr);
    EXPECT_EQ(out, (std::vector<std::string>{"p<", "c1"}));
    EXPECT_EQ(stack.Depth(), 2u);
    ASSERT_NE(stack.Advance(), nullptr);
    EXPECT_EQ(out.back(), "c2");
    // The child ends, is cleaned up, and the parent runs on to its own end in the same call.
    EXPECT_EQ(stack.Advance(), nullptr);
    EXPECT_EQ(out, (std::vector<std::string>{"p<", "c1", "c2", "~c", "p>", "~p"}));
    EXPECT_TRUE(stack.Empty());
}

TEST(BlockStack, DisposingCleansUpTheInnermostBlockFirst) {
    std::vector<std::string> out;
    BlockStack stack(Parent(&out, "outer", Parent(&out, "middle", Leaf(&out, "inner", 5))));
    ASSERT_NE(stack.Advance(), nullptr);
    stack.DisposeAll();
    EXPECT_EQ(out, (std::vector<std::string>{"outer<", "middle<", "inner1", "~inner", "~middle",
                                             "~outer"}));
    EXPECT_TRUE(stack.Empty());
    EXPECT_EQ(stack.Advance(), nullptr);
}

TEST(BlockStack, NestingOfAnyDepthNeedsNoRecursion) {
    int reached = 0;
    BlockStack stack(Nest(200000, &reached));
    EXPECT_EQ(stack.Advance(), nullptr);
    EXPECT_EQ(reached, 200001);
}

TEST(BlockStack, AHaltAfterAnAdvanceLeavesTheStackToTheCaller) {
    std::vector<std::string> out;
    bool halt = false;
    BlockStack stack(Parent(&out, "p", Leaf(&out, "c", 1)));
    ASSERT_NE(stack.Advance([&] { return halt; }), nullptr);
    halt = true;
    // The child ends in this advance, but its parent must not go on once halted.
    EXPECT_EQ(stack.Advance([&] { return halt; }), nullptr);
    EXPECT_EQ(out, (std::vector<std::string>{"p<", "c1", "~c"}));
    EXPECT_FALSE(stack.Empty());
    stack.DisposeAll();
    EXPECT_EQ(out.back(), "~p");
}

TEST(BlockStack, AnErrorReachesTheCallerAndKeepsTheStack) {
    std::vector<std::string> out;
    BlockStack stack(Parent(&out, "p", Thrower()));
    ASSERT_NE(stack.Advance(), nullptr);
    EXPECT_THROW(stack.Advance(), std::runtime_error);
    // The block that threw stays on the stack with its parent until DisposeAll. Thrower holds no
    // Cleanup, so "~p" is the one cleanup entry.
    EXPECT_EQ(stack.Depth(), 2u);
    stack.DisposeAll();
    EXPECT_EQ(out, (std::vector<std::string>{"p<", "~p"}));
}

TEST(BlockStack, AnEmptyTopCountsAsEnded) {
    std::vector<std::string> out;
    BlockStack stack(Parent(&out, "p", Leaf(&out, "c", 3)));
    ASSERT_NE(stack.Advance(), nullptr);
    // What an operation that replaces the running block with nothing leaves behind.
    stack.Top().Dispose();
    // With the top cleared, the next Advance resumes the parent, and c2 and c3 never run.
    stack.Top() = nullptr;
    EXPECT_EQ(stack.Advance(), nullptr);
    EXPECT_EQ(out, (std::vector<std::string>{"p<", "c1", "~c", "p>", "~p"}));
}

}  // namespace
