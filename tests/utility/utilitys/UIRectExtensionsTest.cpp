/*
 * These tests check the helpers that set a rectangle's anchors or pivot from a preset and read an
 * anchor preset back from the anchors. Most start from values that belong to no preset, so a
 * helper that writes nothing is noticed. The enum numbers are checked along with the geometry.
 * Presets without anchors of their own, and values outside the enum, must leave the anchors or
 * pivot as they were.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "utility/UIFixture.h"
#include "utility/utilitys/UIRectExtensions.h"

namespace {

using namespace QuillbeamGames;
using engine::Vector2;
using testing_support::UITest;

class UIRectExtensionsTest : public UITest {
  protected:
    // Callers count on a new rectangle at anchored position zero for each call, since offsets are
    // compared as absolute positions.
    engine::RectTransform* Rect() { return engine::RectTransform::Of(UIObject("R")); }
};

// The number is stored beside the preset so that inserting or reordering enum members fails the
// test.
struct AnchorCase {
    AnchorPresets preset;
    int value;
    Vector2 min, max;
};

TEST_F(UIRectExtensionsTest, EveryAnchorPresetSetsItsAnchorsAndReadsBackAsItself) {
    // The value 9 is absent because BottomStretch sets no anchors and so could not read back as
    // itself.
    const AnchorCase cases[] = {
        {AnchorPresets::TopLeft, 0, {0, 1}, {0, 1}},
        {AnchorPresets::TopCenter, 1, {0.5f, 1}, {0.5f, 1}},
        {AnchorPresets::TopRight, 2, {1, 1}, {1, 1}},
        {AnchorPresets::MiddleLeft, 3, {0, 0.5f}, {0, 0.5f}},
        {AnchorPresets::MiddleCenter, 4, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {AnchorPresets::MiddleRight, 5, {1, 0.5f}, {1, 0.5f}},
        {AnchorPresets::BottomLeft, 6, {0, 0}, {0, 0}},
        {AnchorPresets::BottonCenter, 7, {0.5f, 0}, {0.5f, 0}},
        {AnchorPresets::BottomRight, 8, {1, 0}, {1, 0}},
        {AnchorPresets::VertStretchLeft, 10, {0, 0}, {0, 1}},
        {AnchorPresets::VertStretchRight, 11, {1, 0}, {1, 1}},
        {AnchorPresets::VertStretchCenter, 12, {0.5f, 0}, {0.5f, 1}},
        {AnchorPresets::HorStretchTop, 13, {0, 1}, {1, 1}},
        {AnchorPresets::HorStretchMiddle, 14, {0, 0.5f}, {1, 0.5f}},
        {AnchorPresets::HorStretchBottom, 15, {0, 0}, {1, 0}},
        {AnchorPresets::StretchAll, 16, {0, 0}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(static_cast<int>(c.preset), c.value);
        auto* r = Rect();
        // Anchors of 0.3 and 0.7 match no preset, so both corners must really be written.
        r->SetAnchorMin({0.3f, 0.3f});
        r->SetAnchorMax({0.7f, 0.7f});
        UIRectExtensions::SetAnchor(*r, c.preset);
        EXPECT_EQ(r->anchorMin(), c.min);
        EXPECT_EQ(r->anchorMax(), c.max);
        EXPECT_EQ(UIRectExtensions::GetAnchorPresets(*r), c.preset);
    }
    EXPECT_EQ(static_cast<int>(AnchorPresets::BottomStretch), 9);
    EXPECT_EQ(static_cast<int>(AnchorPresets::UnKnown), 17);
}

TEST_F(UIRectExtensionsTest, SetAnchorAddsTheOffsetsAndStretchAllSetsTheWholeParent) {
    auto* r = Rect();
    r->SetAnchoredPosition({5, 7});
    // The offsets are added to the present position, 5 + 10 = 15 and 7 + 0 = 7, while the anchors
    // are replaced outright.
    UIRectExtensions::SetAnchor(*r, AnchorPresets::StretchAll, 10, 0);
    EXPECT_EQ(r->anchoredPosition(), Vector2(15, 7));
    EXPECT_EQ(r->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(r->anchorMax(), Vector2(1, 1));
}

TEST_F(UIRectExtensionsTest, BottomStretchAndUnknownOnlyMoveTheRectangle) {
    // The cast value 40 lies outside the enum and must take the same path as UnKnown: the offset
    // is applied, the anchors stay.
    for (auto preset :
         {AnchorPresets::BottomStretch, AnchorPresets::UnKnown, static_cast<AnchorPresets>(40)}) {
        auto* r = Rect();
        r->SetAnchorMin({0.25f, 0.5f});
        r->SetAnchorMax({0.75f, 0.5f});
        UIRectExtensions::SetAnchor(*r, preset, 10, -3);
        EXPECT_EQ(r->anchoredPosition(), Vector2(10, -3));
        EXPECT_EQ(r->anchorMin(), Vector2(0.25f, 0.5f));
        EXPECT_EQ(r->anchorMax(), Vector2(0.75f, 0.5f));
    }
}

TEST_F(UIRectExtensionsTest, ReadsBottomEdgeStretchAsHorStretchBottomAndOddAnchorsAsUnknown) {
    auto* r = Rect();
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({1, 0});
    // Anchors along the bottom edge read back as HorStretchBottom, not as the similarly named
    // BottomStretch.
    EXPECT_EQ(UIRectExtensions::GetAnchorPresets(*r), AnchorPresets::HorStretchBottom);
    r->SetAnchorMin({0.25f, 0.25f});
    r->SetAnchorMax({0.25f, 0.25f});
    EXPECT_EQ(UIRectExtensions::GetAnchorPresets(*r), AnchorPresets::UnKnown);
}

TEST_F(UIRectExtensionsTest, AnchorsWithinTheEqualityToleranceStillMatch) {
    auto* r = Rect();
    // Floats just above 0.5 are about 6e-8 apart, so an offset of 5e-6 survives rounding and
    // really tests the tolerance. The maximum stays exact, which leaves the minimum alone to
    // decide the match.
    r->SetAnchorMin({0.5f + 5e-6f, 1.0f});  // squared difference 2.5e-11 < 1e-10
    r->SetAnchorMax({0.5f, 1.0f});
    EXPECT_EQ(UIRectExtensions::GetAnchorPresets(*r), AnchorPresets::TopCenter);
    r->SetAnchorMin({0.5f + 2e-5f, 1.0f});  // 4e-10: too far
    EXPECT_EQ(UIRectExtensions::GetAnchorPresets(*r), AnchorPresets::UnKnown);
}

TEST_F(UIRectExtensionsTest, PivotPresetsSetTheirPivotsAndUnknownValuesChangeNothing) {
    struct Case {
        PivotPresets preset;
        int value;
        Vector2 pivot;
    };
    const Case cases[] = {
        {PivotPresets::TopLeft, 0, {0, 1}},
        {PivotPresets::TopCenter, 1, {0.5f, 1}},
        {PivotPresets::TopRight, 2, {1, 1}},
        {PivotPresets::MiddleLeft, 3, {0, 0.5f}},
        {PivotPresets::MiddleCenter, 4, {0.5f, 0.5f}},
        {PivotPresets::MiddleRight, 5, {1, 0.5f}},
        {PivotPresets::BottomLeft, 6, {0, 0}},
        {PivotPresets::BottomCenter, 7, {0.5f, 0}},
        {PivotPresets::BottomRight, 8, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(static_cast<int>(c.preset), c.value);
        auto* r = Rect();
        // No preset has a pivot of 0.3, so an unhandled preset would leave it visible.
        r->SetPivot({0.3f, 0.3f});
        UIRectExtensions::SetPivot(*r, c.preset);
        EXPECT_EQ(r->pivot(), c.pivot);
    }
    auto* r = Rect();
    r->SetPivot({0.3f, 0.3f});
    // The value 9 is one past the last pivot preset; it must be ignored, without a fallback to
    // some default pivot.
    UIRectExtensions::SetPivot(*r, static_cast<PivotPresets>(9));
    EXPECT_EQ(r->pivot(), Vector2(0.3f, 0.3f));
}

}  // namespace
