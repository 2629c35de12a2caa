/*
 * These tests drive the stage controller by choosing a backdrop, asking for a step and letting
 * frames pass, then read what the scene shows. The fixture puts two described backdrops in the
 * controller's list. A test enters one of them and looks at its masks, step objects, fade shadow,
 * cap lights and stars, and at the bloom colour held as a global shader value. Some effects of a
 * step are checked before a frame has run, while the mask cutoffs are checked after a counted
 * number of frames, so the frame counts belong to the expected values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.h"
#include "engine/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenekit/GridHint.h"

namespace stage_test {
namespace {

using Game::EnvironmentController;
using Game::EnvironmentSet;

// Reads the global shader colour, not a field of the backdrop, so a comparison with a set's
// bloomColor shows that the colour was really published.
engine::Color Bloom() {
    return engine::Shader::GetGlobalColor(EnvironmentController::globalBloomColorID());
}

// Adds two four-step backdrops of clearly different hue to the bare stage, so a colour left over
// from the other one shows up.
class EnvironmentSetTest : public StageTest {
  protected:
    void SetUp() override {
        // Purple has to be added first, because the test for an unknown id expects the first entry
        // of the list. The hues 0.2 and 0.8 become the red part of the note colours.
        Add(Describe("Purple", 4, 0.2f));
        Add(Describe("Orange", 4, 0.8f));
    }
    // The current backdrop, entered and started.
    EnvironmentSet* Enter(const std::string& id) {
        // The instance is looked up again after the frame and not taken from the id, so for an
        // unknown id this returns the fallback, and null if there is none.
        controller->SetEnviromentSet(id);
        Frames(1);
        return Current();
    }
    // The masks that are switched on.
    static std::vector<int> MasksOn(const EnvironmentSet& set) {
        // Collects ascending indices, so comparing with a whole list checks both the masks that
        // should be on and that no others are.
        std::vector<int> on;
        for (size_t i = 0; i < set.stepBGMasks.size(); ++i)
            if (On(set.stepBGMasks[i].Get())) on.push_back(static_cast<int>(i));
        return on;
    }
    // The same for the step objects. These add up as the step rises, {0, 1, 2} at step 2, while a
    // settled backdrop has a single mask on.
    static std::vector<int> ObjectsOn(const EnvironmentSet& set) {
        std::vector<int> on;
        for (size_t i = 0; i < set.stepObjs.size(); ++i)
            if (On(set.stepObjs[i])) on.push_back(static_cast<int>(i));
        return on;
    }
};

TEST_F(EnvironmentSetTest,
       AnInstanceStartsAtStepZeroWithItsBloomAndNoteColoursAndOnlyTheNearestHint) {
    auto* set = Enter("Purple");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->id, "Purple");
    EXPECT_EQ(set->gameObject()->transform()->parent(), controller->envSetRoot.Get());
    EXPECT_EQ(set->lastIndex(), 0);
    EXPECT_EQ(MasksOn(*set), std::vector<int>{0});
    EXPECT_EQ(ObjectsOn(*set), std::vector<int>{0});
    EXPECT_FLOAT_EQ(set->stepBGMasks[0]->alphaCutoff, 0.0f);
    EXPECT_FALSE(On(set->fadeShadow));
    EXPECT_EQ(Bloom(), set->bloomColor);
    // The shared materials took the backdrop's colours: (0.2, 0.1 x i, 0.8).
    for (const char* name : EnvironmentController::kMaterialNames) {
        SCOPED_TRACE(name);
        const engine::Color c = (*controller->SharedMaterial(name))->color();
        EXPECT_NEAR(c.r, 0.2f, 1e-6f);
        EXPECT_NEAR(c.b, 0.8f, 1e-6f);
    }
    // The green part tells the note materials apart: Describe gives entry i the value 0.1 x i, so
    // 0.3 is entry 3 and 0.8 is entry 8.
    EXPECT_NEAR(controller->NoteBlock_Normal->color().g, 0.3f, 1e-6f);
    EXPECT_NEAR(controller->NotePath->color().g, 0.8f, 1e-6f);
    // The rider at the centre lane: only the centre hint shows, the others draw transparent.
    auto* hints = set->gridHintController.Get();
    ASSERT_NE(hints, nullptr);
    ASSERT_EQ(hints->gridHints.size(), 9u);
    // Nine hints with indices 0 to 8, so index 4 is the middle one.
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hints->gridHints[i]->isVisible, i == 4);
        EXPECT_EQ(hints->gridHints[i]->gameObject()->transform()->parent(), set->transform());
    }
    EXPECT_EQ(hints->gridHints[0]->CurrentColor(), engine::Color::Clear());
}

TEST_F(EnvironmentSetTest, TheSameBackdropAgainKeepsItsInstanceAndGoesBackToStepZero) {
    auto* set = Enter("Purple");
    controller->SetEnviromentStep(2);
    // 60 frames are one second, well past the 0.5 s opening, so step 2 has settled before the
    // backdrop is chosen again.
    Frames(60);
    ASSERT_EQ(set->lastIndex(), 2);
    // Overwrites the bloom with red first. Otherwise the check below would pass even if choosing
    // the same backdrop again left the bloom alone.
    engine::Shader::SetGlobalColor(EnvironmentController::globalBloomColorID(),
                                   engine::Color(1, 0, 0, 1));
    controller->SetEnviromentSet(EnvironmentController::EnvSetType::Purple);
    EXPECT_EQ(Current(), set);
    EXPECT_EQ(set->lastIndex(), 0);
    EXPECT_EQ(Bloom(), set->bloomColor);
    // Back down with its closing transition.
    EXPECT_TRUE(set->bgTransitionTween.IsActive());
    EXPECT_TRUE(On(set->fadeShadowClose.Get()));
}

TEST_F(EnvironmentSetTest, AnotherBackdropReplacesTheInstanceWhichStartsAtZeroWithoutATransition) {
    auto* first = Enter("Purple");
    controller->SetEnviromentStep(3);
    Frames(60);
    // Handles are kept because they read as null once their object is destroyed, when the plain
    // pointers may no longer be followed.
    engine::Handle<EnvironmentSet> old(first);
    engine::Handle<engine::GameObject> lights(first->capLights->gameObject());
    controller->SetEnviromentSet(EnvironmentController::EnvSetType::Orange);
    auto* second = Current();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->id, "Orange");
    // The new instance is current at once, but the old one is checked for being gone only after a
    // frame has ended.
    Frames(1);
    EXPECT_EQ(old.Get(), nullptr);
    // The old backdrop's cap lights, moved under the camera, went with it.
    EXPECT_EQ(lights.Get(), nullptr);
    EXPECT_EQ(second->lastIndex(), 0);
    EXPECT_EQ(MasksOn(*second), std::vector<int>{0});
    // A fresh instance has no earlier layer to fade from, unlike the same backdrop chosen again,
    // which closes down to step 0.
    EXPECT_FALSE(second->bgTransitionTween.IsActive());
    EXPECT_FALSE(On(second->fadeShadow));
    // Every note colour is the new backdrop's now.
    EXPECT_EQ(controller->NoteBlock_Normal->color(), second->NoteBlock_Normal->color());
    EXPECT_NE(controller->NoteBlock_Normal->color().r, 0.2f);
    EXPECT_NEAR(controller->NoteBlock_Normal->color().r, 0.8f, 1e-6f);
}

TEST_F(EnvironmentSetTest, StepsAreClampedToTheMasksThereAre) {
    // With four masks the valid steps are 0 to 3, so 4 and 99 both end at 3, and -1 and -5 both
    // end at 0. The last case asks for the step already shown.
    struct Case {
        int from, asked, shown;
    };
    for (const Case& c :
         {Case{0, 4, 3}, Case{0, 99, 3}, Case{2, -1, 0}, Case{0, -5, 0}, Case{1, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.asked));
        auto* set = Enter("Purple");
        controller->SetEnviromentStep(c.from);
        Frames(60);
        controller->SetEnviromentStep(c.asked);
        Frames(60);
        EXPECT_EQ(set->lastIndex(), c.shown);
        EXPECT_EQ(MasksOn(*set), std::vector<int>{c.shown});
        controller->SetEnviromentSet("Orange");  // the next case gets a fresh instance
        Frames(1);
    }
}

TEST_F(EnvironmentSetTest, GoingUpCutsTheOldLayerAwayAndGoingDownGrowsTheLowerOneBack) {
    auto* set = Enter("Purple");
    auto* mask0 = set->stepBGMasks[0].Get();
    auto* mask1 = set->stepBGMasks[1].Get();
    auto* mask2 = set->stepBGMasks[2].Get();
    controller->SetEnviromentStep(2);
    // The objects up to the new step are on at once, before any frame, and do not wait for the
    // masks.
    EXPECT_EQ(ObjectsOn(*set), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(On(set->fadeShadow));
    EXPECT_TRUE(On(set->fadeShadowOpen.Get()));
    EXPECT_FALSE(On(set->fadeShadowClose.Get()));
    // Only the layer being left and the layer being entered take part. Mask 1, jumped over on the
    // way from 0 to 2, stays off.
    EXPECT_EQ(MasksOn(*set), (std::vector<int>{0, 2}));
    // The new layer is drawn whole from the start, and it is the old one whose cutoff rises from 0
    // to 1 until nothing of it is left.
    EXPECT_FLOAT_EQ(mask2->alphaCutoff, 0.0f);
    // Ease out-quint over 0.5 s: 1 - (1 - 0.2)^5 = 0.672 after 0.1 s, 1 - 0.6^5 = 0.922 after 0.2
    // s.
    Frames(6);
    EXPECT_NEAR(mask0->alphaCutoff, 0.672f, 0.01f);
    Frames(6);
    EXPECT_NEAR(mask0->alphaCutoff, 0.922f, 0.01f);
    // The shadow follows the cutoff: its x scale is fadeShadowMax times the value just checked, so
    // it grows as the old layer is cut away.
    EXPECT_NEAR(set->fadeShadow->transform()->localScale().x,
                set->fadeShadowMax * mask0->alphaCutoff, 1e-4f);
    // That makes 32 frames, about 0.53 s, just past the 0.5 s opening. The old mask and the shadow
    // are switched off at its end.
    Frames(20);
    EXPECT_EQ(MasksOn(*set), std::vector<int>{2});
    EXPECT_FALSE(On(set->fadeShadow));

    controller->SetEnviromentStep(1);
    EXPECT_EQ(ObjectsOn(*set), (std::vector<int>{0, 1}));
    EXPECT_TRUE(On(set->fadeShadowClose.Get()));
    EXPECT_FALSE(On(set->fadeShadowOpen.Get()));
    // Going down, the upper layer keeps its cutoff of 0 while the lower one moves from 1 to 0. The
    // upper mask is switched off only when that is done.
    EXPECT_FLOAT_EQ(mask2->alphaCutoff, 0.0f);
    EXPECT_FLOAT_EQ(mask1->alphaCutoff, 1.0f);  // grows from nothing
    EXPECT_EQ(MasksOn(*set), (std::vector<int>{1, 2}));
    Frames(20);  // past the 0.25 s
    EXPECT_FLOAT_EQ(mask1->alphaCutoff, 0.0f);
    EXPECT_EQ(MasksOn(*set), std::vector<int>{1});
    EXPECT_FALSE(On(set->fadeShadow));
}

TEST_F(EnvironmentSetTest, CapLightsShineFromStepThreeAndTheStarsDrawFartherBackEachStep) {
    auto* set = Enter("Purple");
    auto* lights = set->capLights.Get();
    ASSERT_NE(lights, nullptr);
    // The lights hang under the camera and not under the backdrop, so they stay in place in the
    // view and need removing separately when the backdrop goes.
    EXPECT_EQ(lights->transform()->parent(), camera->transform());
    EXPECT_FALSE(On(lights));
    // The expected order is -385 - 100 x step, so step 3 gives -685. The steps go up and down to
    // show that the lights also switch off again, and no frame passes between the call and the
    // checks.
    struct Case {
        int step;
        bool lights;
        int stars;
    };
    for (const Case& c :
         {Case{1, false, -485}, Case{3, true, -685}, Case{2, false, -585}, Case{0, false, -385}}) {
        SCOPED_TRACE(c.step);
        controller->SetEnviromentStep(c.step);
        EXPECT_EQ(On(lights), c.lights);
        EXPECT_EQ(set->starsParticle->sortingOrder, c.stars);
    }
}

TEST_F(EnvironmentSetTest, AStepDuringATransitionEndsTheFirstAtOnceAndShowsNoFadeShadow) {
    auto* set = Enter("Purple");
    controller->SetEnviromentStep(1);
    // Three frames are 0.05 s, a tenth of the opening, so the first transition is certainly still
    // running.
    Frames(3);
    ASSERT_TRUE(set->bgTransitionTween.IsActive());
    controller->SetEnviromentStep(2);
    // The first one's end: mask 0 off, the fade shadow off; the second one runs on mask 1.
    EXPECT_FALSE(On(set->stepBGMasks[0].Get()));
    EXPECT_FALSE(On(set->fadeShadow));
    EXPECT_TRUE(set->bgTransitionTween.IsActive());
    // The second transition starts from step 1, where the first one was heading, and not from step
    // 0. Hence masks 1 and 2 are on.
    EXPECT_EQ(MasksOn(*set), (std::vector<int>{1, 2}));
    Frames(40);
    EXPECT_EQ(MasksOn(*set), std::vector<int>{2});
}

TEST_F(EnvironmentSetTest, ABackdropWithoutMasksIgnoresSteps) {
    Add(Describe("Flat", 0, 0.5f));
    // Zero steps means no masks, so there is no highest step to clamp to. The index stays 0 and
    // step 3 does not light the cap lights, though entering still sets the bloom.
    auto* set = Enter("Flat");
    ASSERT_NE(set, nullptr);
    controller->SetEnviromentStep(3);
    Frames(2);
    EXPECT_EQ(set->lastIndex(), 0);
    EXPECT_FALSE(On(set->fadeShadow));
    EXPECT_FALSE(On(set->capLights.Get()));
    EXPECT_EQ(Bloom(), set->bloomColor);
}

TEST_F(EnvironmentSetTest, AnUnknownBackdropFallsBackToTheFirstAndSaysSo) {
    auto* set = Enter("Nowhere");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->id, "Purple");
    EXPECT_TRUE(
        log.sink->Contains("Can't find environment : Nowhere | Use First environment instead"));
}

TEST_F(EnvironmentSetTest, TheLobbyBloomColourIsTheFixedOne) {
    Enter("Orange");
    EnvironmentController::SetLobbyBloomColor();
    // The parts are divided by 256, not 255, and alpha is 0. An exact comparison would fail with
    // the other divisor.
    EXPECT_EQ(Bloom(), engine::Color(225.0f / 256, 79.0f / 256, 236.0f / 256, 0));
    // The reset puts the current backdrop's own bloom back over the lobby's.
    controller->ResetEnviroment();
    EXPECT_EQ(Bloom(), Current()->bloomColor);
}

// Uses StageTest directly, so the SetUp that adds Purple and Orange does not run and the list is
// empty. Both requests fail, yet the message must be counted exactly once.
TEST_F(StageTest, WithNoBackdropAtAllRunsGoWithoutAStageAndItIsSaidOnce) {
    controller->SetEnviromentSet("Purple");
    controller->SetEnviromentSet("Orange");
    controller->SetEnviromentStep(2);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(log.sink->Count("there is no stage backdrop at all"), 1u);
}

}  // namespace
}  // namespace stage_test
