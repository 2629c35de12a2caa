/*
 * These tests cover the chaining helpers for retained UI elements: adding a class, adding children
 * from a list or a function, and running an action. Each helper hands back the element it was
 * given, so calls can be strung together. Children and parents are linked both ways, and the last
 * test checks that both sides stay in step when a child moves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/RetainedElement.h"
#include "utility/utilitys/UIElementExtensions.h"

namespace {

using namespace QuillbeamGames;
using engine::RetainedElement;
using El = std::shared_ptr<RetainedElement>;

// A derived element with a field of its own shows that the helpers keep the caller's type instead
// of falling back to the base class.
class Panel : public RetainedElement {
  public:
    using RetainedElement::RetainedElement;
    int extra = 0;
};

TEST(UIElementExtensionsTest, ChainedAddClassAndAddReturnTheSameElement) {
    auto root = std::make_shared<Panel>("root");
    auto a = std::make_shared<RetainedElement>("a");
    auto b = std::make_shared<RetainedElement>("b");
    auto afterClass = UIElementExtensions::AddClass(root, "card");
    auto afterAdd = UIElementExtensions::Add(afterClass, std::vector<El>{a, b});
    EXPECT_EQ(afterClass, root);
    EXPECT_EQ(afterAdd, root);
    // Checked at compile time: a chain begun on a Panel must still yield a Panel pointer after
    // Add.
    static_assert(std::is_same_v<decltype(afterAdd), std::shared_ptr<Panel>>);
    EXPECT_TRUE(root->ClassListContains("card"));
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->Children()[0], a);
    EXPECT_EQ(root->Children()[1], b);
    EXPECT_EQ(a->parent(), root);
}

TEST(UIElementExtensionsTest, AddFromAFunctionCallsItOnceAndAppendsInOrder) {
    auto root = std::make_shared<RetainedElement>("root");
    // A child is already present, so the new ones must land at indexes 1 and 2 and not replace it.
    UIElementExtensions::Add(root, std::vector<El>{std::make_shared<RetainedElement>("first")});
    int calls = 0;
    auto same =
        UIElementExtensions::Add(root, std::function<std::vector<El>()>([&] {
                                     ++calls;
                                     return std::vector<El>{std::make_shared<RetainedElement>("x"),
                                                            std::make_shared<RetainedElement>("y")};
                                 }));
    EXPECT_EQ(same, root);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->Children()[1]->name(), "x");
    EXPECT_EQ(root->Children()[2]->name(), "y");
}

TEST(UIElementExtensionsTest, ActionRunsWithTheElementAndAbsentActionIsSkipped) {
    auto root = std::make_shared<Panel>("root");
    auto same = UIElementExtensions::Action(
        root, std::function<void(const std::shared_ptr<Panel>&)>(
                  [](const std::shared_ptr<Panel>& p) { p->extra = 7; }));
    EXPECT_EQ(same, root);
    EXPECT_EQ(root->extra, 7);
    // Calling an empty std::function throws std::bad_function_call, so Action has to test for it
    // before the call.
    EXPECT_EQ(
        UIElementExtensions::Action(root, std::function<void(const std::shared_ptr<Panel>&)>()),
        root);
}

TEST(UIElementExtensionsTest, AddingAChildMovesItFromItsFormerParent) {
    auto p1 = std::make_shared<RetainedElement>("p1");
    auto p2 = std::make_shared<RetainedElement>("p2");
    auto c = std::make_shared<RetainedElement>("c");
    UIElementExtensions::Add(p1, std::vector<El>{c});
    // The null entry is skipped, which leaves p2 with one child; the same call also takes c away
    // from p1.
    UIElementExtensions::Add(p2, std::vector<El>{c, nullptr});
    EXPECT_EQ(p1->childCount(), 0);
    EXPECT_EQ(p2->childCount(), 1);
    EXPECT_EQ(c->parent(), p2);
    // Since p2 already holds c, accepting this would make each the other's ancestor and close a
    // loop in the tree.
    UIElementExtensions::Add(c, std::vector<El>{p2});  // its own parent: refused
    EXPECT_EQ(c->childCount(), 0);
}

}  // namespace
