/*
 * Checks punch tweens, which swing a scale or position away from its start and bring it back
 * there. Goto places a tween at the moment of a peak, so the swing can be compared with a worked
 * value, and stepped frames then carry it past its end. The tests also cover a restart after the
 * end and two punches running on one object.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

class PunchTest : public TweenTest {
  protected:
    PunchTest() { E().CreateScene("Punch"); }
};

// A punch of 0.1 over 1 s with 4 half swings: sin(4 pi f) peaks at f = 1/8 (outwards, with
// 1 - 1/8 of the strength left) and at f = 3/8 (back past the start, 5/8 left).
TEST_F(PunchTest, AScalePunchSwingsOutBackPastTheStartByItsElasticityAndEndsWhereItStood) {
    struct Case {
        float elasticity;
        float atOneEighth, atThreeEighths;
    };
    // Elasticity scales only the backward swing: at 0.5 the second peak is 1 - 0.1 * 5/8 * 0.5 =
    // 0.96875, while the outward peak stays 1.0875.
    for (const Case& c :
         {Case{1.0f, 1.0875f, 0.9375f}, Case{0.0f, 1.0875f, 1.0f}, Case{0.5f, 1.0875f, 0.96875f}}) {
        auto* go = GameObject::Create("Toggle");
        go->transform()->SetLocalScale({1, 1, 1});
        Tween t = PunchScale(*go->transform(), {0.1f, 0.1f, 0.1f}, 1.0f, 4, c.elasticity);
        t.Goto(0.125f);
        EXPECT_NEAR(go->transform()->localScale().x, c.atOneEighth, 1e-4f) << c.elasticity;
        t.Goto(0.375f);
        EXPECT_NEAR(go->transform()->localScale().y, c.atThreeEighths, 1e-4f) << c.elasticity;
        Frames(25);
        EXPECT_NEAR(go->transform()->localScale().z, 1.0f, 1e-6f) << c.elasticity;
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(PunchTest, APunchKeptAfterItsEndRestartsFromTheValueItStartedAt) {
    auto* go = GameObject::Create("Toggle");
    go->transform()->SetLocalScale({0.9f, 0.9f, 0.9f});
    Tween t = PunchScale(*go->transform(), {0.1f, 0.1f, 0.1f}, 1.0f, 4, 1.0f);
    // With auto-kill left on, the handle would be inactive after the end and the Restart below
    // would be ignored.
    t.SetAutoKill(false);
    Frames(21);
    ASSERT_TRUE(t.IsActive());
    EXPECT_NEAR(go->transform()->localScale().x, 0.9f, 1e-6f);
    t.Restart();
    t.Goto(0.125f);
    EXPECT_NEAR(go->transform()->localScale().x, 0.9f + 0.0875f, 1e-4f);
}

TEST_F(PunchTest, APositionPunchMovesTheLocalPositionAndAnAnchorPunchTheAnchoredPosition) {
    auto* go = RectTransform::CreateUIObject("Button", nullptr);
    auto* rect = RectTransform::Of(go);
    rect->SetAnchoredPosition({10, 20});
    go->transform()->SetLocalPosition({1, 2, 3});
    Tween a = PunchAnchorPos(*rect, {8, 0, 0}, 1.0f, 2, 1.0f);
    Tween p = PunchPosition(*go->transform(), {0, 4, 0}, 1.0f, 2, 1.0f);
    // 2 half swings: the first peak at f = 1/4 with 3/4 of the strength.
    a.Goto(0.25f);
    p.Goto(0.25f);
    // 10 + 8 * 3/4 = 16. The start is still 10 although the local position was set after the
    // anchored one, so the two punches don't disturb each other.
    EXPECT_NEAR(rect->anchoredPosition().x, 16.0f, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition().y, 20.0f, 1e-6f);
    EXPECT_NEAR(go->transform()->localPosition().y, 5.0f, 1e-4f);
    Frames(21);
    EXPECT_NEAR(rect->anchoredPosition().x, 10.0f, 1e-5f);
    EXPECT_NEAR(go->transform()->localPosition().y, 2.0f, 1e-5f);
}

}  // namespace
