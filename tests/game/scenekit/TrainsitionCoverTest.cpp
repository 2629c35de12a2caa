/*
 * Checks the screen covers that wipe in and out between scenes. The fixture registers one image
 * with its material under the Dot type and runs Init, after which tests start a wipe and step the
 * engine through it. A wipe sets the _Invert shader value at once and then changes the image's
 * alpha over the given time. Wiping out also switches the cover's object off at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/Random.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "game/render/ShaderPropertiesController.h"
#include "game/scenekit/SceneKitFixture.h"
#include "game/scenekit/TrainsitionCoverController.h"

namespace {

using Game::ShaderPropertiesController;
using Game::TrainsitionCoverController;
using Type = TrainsitionCoverController::TrainsitionCoverType;

class TrainsitionCoverTest : public scenekit_test::SceneKitTest {
  protected:
    TrainsitionCoverTest() {
        auto* holder = engine::GameObject::Create("Covers", scene);
        cover = holder->AddComponent<TrainsitionCoverController>();
        auto* dot = engine::GameObject::Create("Dot", scene);
        image = dot->AddComponent<engine::Image>();
        // The test keeps its own handle to the material, so that Invert can read back what the
        // controller wrote to it.
        material = std::make_shared<engine::Material>("DotWipe");
        cover->covers.push_back({image, material});
        cover->RandomColor = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        // Init comes after the cover is registered, because it goes through the list to clear the
        // covers and switch them off.
        cover->Init();
    }

    float Invert() const {
        return material->GetFloat(
            ShaderPropertiesController::GetID(ShaderPropertiesController::ShaderProperty::_Invert));
    }

    TrainsitionCoverController* cover = nullptr;
    engine::Image* image = nullptr;
    std::shared_ptr<engine::Material> material;
};

TEST_F(TrainsitionCoverTest, InitSwitchesEveryCoverOffInTheClearColour) {
    EXPECT_FALSE(image->gameObject()->activeSelf());
    EXPECT_EQ(image->color(), (engine::Color{1, 1, 1, 0}));
}

TEST_F(TrainsitionCoverTest, TheWipeInFadesTheCoverUpWithInvertZero) {
    cover->PlayTrainsitionIn(Type::Dot, 1.0f);
    EXPECT_TRUE(image->gameObject()->activeSelf());
    EXPECT_EQ(Invert(), 0.0f);
    E().StepFrames(30, 1.0f / 60.0f);
    // Half-way through in-out-cubic is half the alpha.
    EXPECT_NEAR(image->color().a, 0.5f, 0.02f);
    // 30 + 31 = 61 frames, one past the full second, so rounding in the frame times cannot leave
    // the alpha just below 1.
    E().StepFrames(31, 1.0f / 60.0f);
    EXPECT_EQ(image->color().a, 1.0f);
}

TEST_F(TrainsitionCoverTest, TheWipeOutRunsWithInvertOneAndSwitchesTheCoverOffAtTheEnd) {
    cover->PlayTrainsitionIn(Type::Dot, 0.5f);
    // 40 frames are more than the 30 of a half-second wipe, so the way in is over before the way
    // out starts.
    E().StepFrames(40, 1.0f / 60.0f);
    cover->PlayTrainsitionOut(Type::Dot, 0.5f);
    EXPECT_EQ(Invert(), 1.0f);
    // After 10 of 30 frames the cover must still be on; with 30 more the wipe has ended and
    // switched it off.
    E().StepFrames(10, 1.0f / 60.0f);
    EXPECT_TRUE(image->gameObject()->activeSelf());
    E().StepFrames(30, 1.0f / 60.0f);
    EXPECT_FALSE(image->gameObject()->activeSelf());
}

TEST_F(TrainsitionCoverTest, TheRandomColourNeverUsesTheLastEntry) {
    // A fixed seed makes the 200 draws the same in each run.
    engine::Random::InitState(7);
    std::set<float> reds;
    std::set<float> greens;
    for (int i = 0; i < 200; ++i) {
        // The colour is picked during the call, so it can be read without stepping a frame.
        cover->PlayTrainsitionIn(Type::Dot, 0.0f);
        // The last entry is the only one with blue in it, so a blue of 0 proves it was not drawn.
        EXPECT_EQ(image->color().b, 0.0f) << "draw " << i;
        reds.insert(image->color().r);
        greens.insert(image->color().g);
    }
    // Both of the other colours come up.
    EXPECT_EQ(reds.size(), 2u);
    EXPECT_EQ(greens.size(), 2u);
}

}  // namespace
