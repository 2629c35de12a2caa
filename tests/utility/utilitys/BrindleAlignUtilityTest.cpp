/*
 * These tests place transforms at known positions, align them on one axis and compare all three
 * coordinates afterwards. Left, Right, Top, Bottom and Center give the transforms one shared
 * coordinate, while Average spreads them evenly between the two outermost. Results are compared in
 * the sequence passed in, so a mode that sorts internally must still write each value back to its
 * own transform.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "utility/UIFixture.h"
#include "utility/utilitys/BrindleAlignUtility.h"

namespace {

using namespace QuillbeamGames;
using engine::Transform;
using engine::Vector3;
using testing_support::UITest;
using H = BrindleAlignUtility::AlignHorizontal;
using V = BrindleAlignUtility::AlignVertical;

class BrindleAlignUtilityTest : public UITest {
  protected:
    // The returned transforms keep the order of the positions, which the index-by-index
    // comparisons rely on.
    std::vector<Transform*> At(const std::vector<Vector3>& positions) {
        std::vector<Transform*> out;
        for (const auto& p : positions) {
            auto* t = engine::GameObject::Create("T", scene)->transform();
            t->SetPosition(p);
            out.push_back(t);
        }
        return out;
    }
    static std::vector<Vector3> Positions(const std::vector<Transform*>& ts) {
        std::vector<Vector3> out;
        for (auto* t : ts) out.push_back(t->position());
        return out;
    }
};

TEST_F(BrindleAlignUtilityTest, HorizontalModesMoveOnlyX) {
    struct Case {
        H mode;
        float x;
    };
    // The x values are 3, -1 and 2, so Center is the midpoint of the extremes, (-1 + 3) / 2 = 1,
    // and not the mean, which would be about 1.33.
    for (const auto& c : {Case{H::Left, -1}, Case{H::Right, 3}, Case{H::Center, 1}}) {
        auto ts = At({{3, 1, 2}, {-1, 5, 6}, {2, -4, 0}});
        BrindleAlignUtility::SetHorizontalAlign(ts, c.mode);
        EXPECT_EQ(Positions(ts), (std::vector<Vector3>{{c.x, 1, 2}, {c.x, 5, 6}, {c.x, -4, 0}}));
    }
}

TEST_F(BrindleAlignUtilityTest, VerticalModesMoveOnlyY) {
    struct Case {
        V mode;
        float y;
    };
    for (const auto& c : {Case{V::Top, 5}, Case{V::Bottom, 1}, Case{V::Center, 3}}) {
        auto ts = At({{7, 1, 2}, {8, 5, 3}});
        BrindleAlignUtility::SetVerticalAlign(ts, c.mode);
        EXPECT_EQ(Positions(ts), (std::vector<Vector3>{{7, c.y, 2}, {8, c.y, 3}}));
    }
}

TEST_F(BrindleAlignUtilityTest, AverageKeepsTheOutermostAndSpreadsTheOthersEvenly) {
    auto ts = At({{0, 1, 0}, {10, 2, 0}, {4, 3, 0}});
    // The extremes 0 and 10 leave two gaps of 5, so the third transform moves from 4 to 5.
    BrindleAlignUtility::SetHorizontalAlign(ts, H::Average);
    EXPECT_EQ(Positions(ts), (std::vector<Vector3>{{0, 1, 0}, {10, 2, 0}, {5, 3, 0}}));

    auto vs = At({{0, 9, 0}, {0, -3, 0}, {0, 8, 0}, {0, 0, 0}});
    // Sorted, the heights are -3, 0, 8, 9; three gaps of 12 / 3 = 4 give -3, 1, 5, 9.
    BrindleAlignUtility::SetVerticalAlign(vs, V::Average);
    EXPECT_EQ(Positions(vs), (std::vector<Vector3>{{0, 9, 0}, {0, -3, 0}, {0, 5, 0}, {0, 1, 0}}));
}

TEST_F(BrindleAlignUtilityTest, AverageKeepsTheSequenceOrderOfEqualCoordinates) {
    // Sorted by x with ties in sequence order: a(0), b(5), c(5), d(9) get 0, 3, 6, 9.
    auto ts = At({{5, 0, 0}, {0, 0, 0}, {5, 1, 0}, {9, 0, 0}});
    BrindleAlignUtility::SetHorizontalAlign(ts, H::Average);
    // The tied transforms differ in y, so swapping them would show here.
    EXPECT_EQ(Positions(ts), (std::vector<Vector3>{{3, 0, 0}, {0, 0, 0}, {6, 1, 0}, {9, 0, 0}}));
}

// Spreading n transforms needs n - 1 gaps, so one transform leaves nothing to divide by. An empty
// list is refused in the same way.
TEST_F(BrindleAlignUtilityTest, AverageOfFewerThanTwoThrowsAndMovesNothing) {
    auto one = At({{4, 4, 4}});
    try {
        BrindleAlignUtility::SetHorizontalAlign(one, H::Average);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "You have to select more than 1 object.");
    }
    EXPECT_THROW(BrindleAlignUtility::SetVerticalAlign({}, V::Average), std::invalid_argument);
    EXPECT_EQ(one[0]->position(), Vector3(4, 4, 4));
}

TEST_F(BrindleAlignUtilityTest, ChildrenAlignOnTheirWorldPositions) {
    auto* parent = engine::GameObject::Create("P", scene);
    parent->transform()->SetPosition({100, 0, 0});
    auto* child = engine::GameObject::CreateChild("C", parent)->transform();
    child->SetLocalPosition({-50, 0, 0});  // world x 50
    auto* other = At({{10, 0, 0}})[0];
    // The child's world x is 100 - 50 = 50, the larger of the two, so only the other one moves.
    // Comparing local values would pick 10 instead.
    BrindleAlignUtility::SetHorizontalAlign({child, other}, H::Right);
    EXPECT_FLOAT_EQ(other->position().x, 50);
    EXPECT_FLOAT_EQ(child->localPosition().x, -50);
}

}  // namespace
