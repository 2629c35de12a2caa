/*
 * Checks the grid of lane hints around a rider: which hints show, how their colour fades with
 * distance, and how they shrink at the start. Build lays out nine hints and a controller that
 * knows the rider and the hints. Tests then call the controller or read a hint directly, and step
 * the engine where a sprite colour or an animation has to catch up. Visibility is decided inside
 * SetHintColor, while the sprites take their colours in the next frame.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/render/SpriteRenderer.h"
#include "game/scenekit/GridHint.h"
#include "game/scenekit/SceneKitFixture.h"

namespace {

using Game::GridHint;
using Game::GridHintController;

class GridHintTest : public scenekit_test::SceneKitTest {
  protected:
    // Nine hints on the lanes x = -1, 0, 1 and y = 0, 1, 2 (lane order left to right, bottom up),
    // and a rider at `riderAt`.
    void Build(const engine::Vector3& riderAt) {
        rider = Sleeping("Rider", riderAt);
        auto* root = Sleeping("Hints");
        controller = root->AddComponent<GridHintController>();
        controller->player = rider->transform();
        // The index gives the lane: i % 3 - 1 is the column and i / 3 the row, so hint 5 stands at
        // (1, 1) and hint 4 at the centre (0, 1).
        for (int i = 0; i < 9; ++i) {
            auto* go = Sleeping("Hint" + std::to_string(i),
                                {static_cast<float>(i % 3 - 1), static_cast<float>(i / 3), 0});
            sprites[static_cast<size_t>(i)] = go->AddComponent<engine::SpriteRenderer>();
            hints[static_cast<size_t>(i)] = go->AddComponent<GridHint>();
            hints[static_cast<size_t>(i)]->nearColor = {1, 0, 0, 1};
            hints[static_cast<size_t>(i)]->farColor = {0, 0, 1, 1};
            hints[static_cast<size_t>(i)]->farDistance = 2.0f;
            controller->gridHints.push_back(hints[static_cast<size_t>(i)]);
            go->SetActive(true);
        }
        rider->SetActive(true);
        // The controller wakes last, with its player and its list of hints already filled in.
        // Build does not hand the rider to the hints itself, yet the colour tests need them to
        // know it once Build returns.
        root->SetActive(true);
    }

    engine::GameObject* rider = nullptr;
    GridHintController* controller = nullptr;
    std::array<GridHint*, 9> hints{};
    std::array<engine::SpriteRenderer*, 9> sprites{};
};

TEST_F(GridHintTest, ABackdropResetWithTheRiderAtTheCentreLeavesOnlyTheCentreHintVisible) {
    Build({0, 1, 0});
    controller->SetHintColor({1, 1, 1, 1}, {0, 0, 0, 1});
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(hints[static_cast<size_t>(i)]->isVisible, i == 4) << "hint " << i;
    }
    E().Step(1.0f / 60.0f);
    // The hidden hints draw fully transparent; the centre one, on the rider, in its near colour.
    EXPECT_EQ(sprites[0]->color, (engine::Color{0, 0, 0, 0}));
    EXPECT_EQ(sprites[8]->color, (engine::Color{0, 0, 0, 0}));
    // The red is the nearColor from Build, not one of the colours passed to SetHintColor, so that
    // call must leave a hint's own colours alone.
    EXPECT_EQ(sprites[4]->color, (engine::Color{1, 0, 0, 1}));
}

TEST_F(GridHintTest, ARiderBetweenTwoLanesKeepsBothNearestHintsVisible) {
    // Hints 0 and 1 are both 0.5 away, an exact tie, and the next nearest, 3 and 4, are about
    // 1.118 away. Picking a single nearest hint would drop one of the pair.
    Build({-0.5f, 0, 0});
    controller->SetHintColor({1, 1, 1, 1}, {0, 0, 0, 1});
    int visible = 0;
    for (auto* h : hints) visible += h->isVisible ? 1 : 0;
    EXPECT_EQ(visible, 2);
    EXPECT_TRUE(hints[0]->isVisible);
    EXPECT_TRUE(hints[1]->isVisible);
}

TEST_F(GridHintTest, TheColourFadesFromNearToFarOverFarDistance) {
    // Hint 8 is sqrt(1 + 4) = 2.236 away, 1.118 times farDistance, so the fade has to be clamped
    // at 1 or the colour would overshoot.
    Build({0, 0, 0});
    struct Case {
        int hint;
        engine::Color expected;
    };
    // Hint 1 sits on the rider, hint 2 one unit away (half of farDistance 2), hint 7 at
    // sqrt(0 + 4) = 2 and hint 8 beyond: both at the far colour.
    const Case cases[] = {
        {1, {1, 0, 0, 1}}, {2, {0.5f, 0, 0.5f, 1}}, {7, {0, 0, 1, 1}}, {8, {0, 0, 1, 1}}};
    for (const auto& c : cases) {
        EXPECT_EQ(hints[static_cast<size_t>(c.hint)]->CurrentColor(), c.expected) << c.hint;
    }
}

TEST_F(GridHintTest, AHintWithoutARiderTakesItsFarColour) {
    Build({0, 0, 0});
    hints[3]->SetPlayer(nullptr);
    EXPECT_EQ(hints[3]->CurrentColor(), (engine::Color{0, 0, 1, 1}));
}

TEST_F(GridHintTest, AFarDistanceNotAboveZeroIsLoggedAndReplacedWhenTheHintWakes) {
    auto* go = Sleeping("BadHint");
    auto* hint = go->AddComponent<GridHint>();
    // Set while the object sleeps, because the check runs when the hint wakes.
    hint->farDistance = 0.0f;
    go->SetActive(true);
    EXPECT_EQ(hint->farDistance, 1.0f);
    EXPECT_EQ(log.sink->Count("farDistance of [BadHint] must be above 0"), 1u);
}

TEST_F(GridHintTest, TheStartAnimationShrinksEveryHintFromFiveToAHalfInTwoSeconds) {
    Build({0, 1, 0});
    controller->PlayStartAnim();
    // The first scale is in place as soon as PlayStartAnim returns, before a frame has run.
    EXPECT_EQ(hints[0]->transform()->localScale(), (engine::Vector3{5, 5, 5}));
    E().StepFrames(30, 1.0f / 60.0f);
    // Out-quint at a quarter of the time: 1 - 0.75^5 of the way, 3.432 from 5 down.
    EXPECT_NEAR(hints[8]->transform()->localScale().x, 5.0f - 4.5f * 0.7626953f, 0.01f);
    // 30 + 91 = 121 frames, one more than the 120 that make two seconds, so rounding in the summed
    // frame times cannot leave the animation short of its end.
    E().StepFrames(91, 1.0f / 60.0f);
    EXPECT_EQ(hints[4]->transform()->localScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
}

}  // namespace
