/*
 * Drives the text component's pop, count and fade-out animations frame by frame and checks scale,
 * opacity, text and particle plays after the steps. A pop draws its first view inside the call,
 * using the delta of the frame already stepped, so tests call Frame before starting an animation.
 * A count runs as a routine of its own that pops when the shown integer changes. The label, its
 * parent and the particle system are built by the fixture, and Make adds the component under test
 * last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Shadow.h"
#include "utility/UIFixture.h"
#include "utility/components/JuicyText.h"
#include "utility/singletons/RoutineManager.h"

namespace {

using namespace QuillbeamGames;
using engine::Vector3;
using testing_support::UITest;

constexpr float kTol = 1e-4f;

class JuicyTextTest : public UITest {
  protected:
    // The base fixture does not reset RoutineManager, so it is done here and again in the
    // destructor.
    JuicyTextTest() {
        RoutineManager::ResetForTests();
        parent = UIObject("Parent");
        go = UIObject("Label", parent);
        label = go->AddComponent<engine::RichTextLabel>();
        particle = go->AddComponent<engine::ParticleSystem>();
    }
    ~JuicyTextTest() override {
        // The engine goes first, so that the manager is reset after the objects and not before
        // them.
        eng.reset();
        RoutineManager::ResetForTests();
    }
    // The shadow is added before the component so that it is there to be found: the fade-out test
    // expects isHasShadow to be true before any frame has run. Settings are changed on the
    // returned pointer before an animation starts.
    JuicyText* Make(bool withShadow = false) {
        if (withShadow) {
            shadow = go->AddComponent<engine::Shadow>();
            shadow->SetEffectColor({0.1f, 0.2f, 0.3f, 0.5f});
        }
        juicy = go->AddComponent<JuicyText>();
        juicy->_particleToPlay.Reset(particle);
        return juicy;
    }
    void Frame(float dt) { E().Step(dt); }
    // Reads x alone, which is enough where the scale is uniform.
    float Scale() const { return go->transform()->localScale().x; }
    float Alpha() const { return label->color().a; }

    engine::GameObject* parent = nullptr;
    engine::GameObject* go = nullptr;
    engine::RichTextLabel* label = nullptr;
    engine::ParticleSystem* particle = nullptr;
    engine::Shadow* shadow = nullptr;
    JuicyText* juicy = nullptr;
};

TEST_F(JuicyTextTest, DefaultPopShowsItsFirstViewInsideTheCallAndEndsAtFullSizeOnTheFifthStep) {
    Make();
    Frame(0.1f);  // the frame delta the first view reads
    auto routine = juicy->SetTextAnimation("Hi");
    ASSERT_NE(routine, nullptr);
    EXPECT_EQ(label->text(), "Hi");
    // CubicEaseOut at p: 1 - (1 - p)^3; scale 2 + (1 - 2) e, alpha e.
    const float scales[] = {1.512f, 1.216f, 1.064f, 1.008f, 1.0f};
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step + 1);
        // Step 0 needs no frame because its view was drawn by the call. With 0.1 s frames and five
        // steps to the end, the progress at step 0 is 0.2, so e = 1 - 0.8^3 = 0.488 and the scale
        // is 2 - 0.488 = 1.512.
        if (step > 0) Frame(0.1f);
        EXPECT_NEAR(Scale(), scales[step], kTol);
        EXPECT_NEAR(go->transform()->localScale().z, scales[step], kTol);
        // Scale is 2 - e and alpha is e, so alpha is 2 minus the scale.
        EXPECT_NEAR(Alpha(), 2.0f - scales[step], kTol);
    }
    // The view is complete on the fifth step, and the routine is checked for its end one frame
    // later.
    Frame(0.1f);
    EXPECT_TRUE(routine->IsDone());
    EXPECT_NEAR(Scale(), 1.0f, kTol);
    EXPECT_NEAR(Alpha(), 1.0f, kTol);
}

TEST_F(JuicyTextTest, TheFirstStepStartsFromTheStartScaleAndTransparent) {
    Make();
    Frame(0.0f);  // no time yet: the first view is the start itself
    // Alpha starts at 1 here, so reading 0 below proves that the first view wrote it.
    label->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    juicy->SetTextAnimation("A", Vector3{3, 3, 3}, 1.0f, EaseStyle::LinearEaseIn, true);
    EXPECT_NEAR(Scale(), 3.0f, kTol);
    EXPECT_NEAR(Alpha(), 0.0f, kTol);
    EXPECT_FLOAT_EQ(label->color().g, 0.4f);  // red, green and blue kept
}

TEST_F(JuicyTextTest, ASecondPopStopsTheFirstAndStartsAgainFromTheStartScale) {
    Make();
    Frame(0.1f);
    auto first = juicy->SetTextAnimation("1");
    Frame(0.1f);
    Frame(0.1f);
    // Third view: progress 0.6, e = 1 - 0.4^3 = 0.936, scale 1.064.
    EXPECT_NEAR(Scale(), 1.064f, kTol);
    auto second = juicy->SetTextAnimation("2");
    EXPECT_TRUE(first->IsDone());
    EXPECT_FALSE(second->IsDone());
    EXPECT_EQ(label->text(), "2");
    // The frame delta is still 0.1, so the new pop's first view equals that of a fresh one. Had
    // the first routine kept running, both would write the same scale in later frames.
    EXPECT_NEAR(Scale(), 1.512f, kTol);
    EXPECT_EQ(particle->playCount(), 2);
}

TEST_F(JuicyTextTest, EveryPopPlaysTheParticleWhateverThePlayFlagSays) {
    Make();
    // Both entry points are given false, and both plays are counted without stepping a frame.
    // PlayAnimation leaves the text alone.
    juicy->SetTextAnimation("a", false);
    juicy->PlayAnimation(Vector3{2, 2, 2}, 0.5f, EaseStyle::CubicEaseOut, false);
    EXPECT_EQ(particle->playCount(), 2);
    EXPECT_EQ(label->text(), "a");
}

TEST_F(JuicyTextTest, ACountPopsOncePerChangeOfTheShownIntegerAndEndsWithExactlyTheTarget) {
    Make();
    label->SetText("0");
    const float dt = 1.0f / 60.0f;
    Frame(dt);
    // 0.31 s at 1/60 s: the progress passes 1 at its 19th increment (the first is in the call).
    auto count = juicy->SetNumberAnimation(100, 0.31f);
    std::vector<std::string> shown{label->text()};
    // Taken after the call, so a pop made by the count's first increment is part of the baseline
    // and not counted as a change.
    int plays = particle->playCount();
    int last = -1;
    // Compares one step with the previous one, using the particle's play count as the sign of a
    // pop. Without a pop the text must be unchanged. With one, the number must have risen, except
    // for the final pop, which must show exactly 100 and may repeat the number before it.
    auto check = [&] {
        int now = particle->playCount();
        ASSERT_LE(now - plays, 1) << "more than one pop in a step";
        if (now > plays) {
            int value = std::stoi(label->text());
            if (count->IsDone()) {
                EXPECT_EQ(value, 100);
            } else {
                EXPECT_GT(value, last) << "pops only when the whole value changes, upwards";
            }
            last = value;
            shown.push_back(label->text());
        } else {
            EXPECT_EQ(label->text(), shown.back());
        }
        plays = now;
    };
    check();
    // These 18 frames plus the increment made in the call give the 19 that bring the progress past
    // 1 (0.31 s is 18.6 frames). The routine still finishes one frame later, with the final pop.
    for (int frame = 1; frame <= 18; ++frame) {
        Frame(dt);
        check();
    }
    EXPECT_FALSE(count->IsDone());
    Frame(dt);
    EXPECT_TRUE(count->IsDone());
    check();
    EXPECT_EQ(label->text(), "100");
    EXPECT_EQ(shown.back(), "100");
    EXPECT_GT(shown.size(), 10u);
}

TEST_F(JuicyTextTest, ACountShowsTheTextAroundTheNumberAndTheNextCountThenStartsFromZero) {
    Make();
    label->SetText("0");
    Frame(1.0f / 60.0f);
    juicy->SetNumberAnimation(100, 0.2f, "x", " pts");
    for (int i = 0; i < 20; ++i) Frame(1.0f / 60.0f);
    EXPECT_EQ(label->text(), "x100 pts");

    // The start value is parsed from the label, and "x100 pts" is no plain integer, so it reads as
    // 0.
    juicy->SetNumberAnimation(5, 0.2f, "x");
    std::string firstChange;
    // Stops at the first text that differs, with 20 frames as a bound so that a count that shows
    // nothing new fails instead of looping forever.
    for (int i = 0; i < 20 && firstChange.empty(); ++i) {
        Frame(1.0f / 60.0f);
        if (label->text() != "x100 pts") firstChange = label->text();
    }
    EXPECT_EQ(firstChange, "x1");  // from 0, not from 100
}

TEST_F(JuicyTextTest, ACountToTheShownNumberPopsOnlyTheFinalText) {
    Make();
    label->SetText("42");
    Frame(1.0f / 60.0f);
    // From 42 to 42 the integer does not change on the way, so the closing pop is the one play
    // expected.
    auto count = juicy->SetNumberAnimation(42, 0.1f, "", "", 0);
    for (int i = 0; i < 10; ++i) Frame(1.0f / 60.0f);
    EXPECT_TRUE(count->IsDone());
    EXPECT_EQ(particle->playCount(), 1);
    EXPECT_EQ(label->text(), "42");
}

TEST_F(JuicyTextTest, ACountCanRunDownAndWaitsItsDelayFirst) {
    Make();
    label->SetText("10");
    Frame(0.1f);
    auto count = juicy->SetNumberAnimation(0, 0.5f, "", "", 0.3f);
    // Two frames are 0.2 s, less than the 0.3 s delay. The 12 after them cover the rest of the
    // delay and the 0.5 s count.
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(particle->playCount(), 0);  // still waiting
    for (int i = 0; i < 12; ++i) Frame(0.1f);
    EXPECT_TRUE(count->IsDone());
    EXPECT_EQ(label->text(), "0");
    EXPECT_GT(particle->playCount(), 2);
}

TEST_F(JuicyTextTest, ACountWithNoDurationShowsTheTargetAtOnce) {
    Make();
    label->SetText("3");
    Frame(0.0f);
    // Frame delta and duration are both zero, so a progress of delta / duration would be 0/0. The
    // target has to appear, and the routine end, within the call.
    auto count = juicy->SetNumberAnimation(8, 0.0f, "#");
    EXPECT_TRUE(count->IsDone());
    EXPECT_EQ(label->text(), "#8");
}

TEST_F(JuicyTextTest, FadeOutWaitsThenShrinksToNothingWithItsShadow) {
    Make(true);
    juicy->isFadeOut = true;
    juicy->delayFadeOutTime = 1.0f;
    juicy->FadeOutDuration = 0.5f;
    EXPECT_TRUE(juicy->isHasShadow);
    Frame(0.1f);
    auto pop = juicy->SetTextAnimation("Bye");
    // The shadow's own alpha of 0.5 is scaled by the plain progress 0.1 / 0.5 = 0.2, not by the
    // eased 0.488 that the label uses.
    EXPECT_NEAR(shadow->effectColor().a, 0.5f * 0.2f, kTol);
    for (int i = 0; i < 8; ++i) Frame(0.1f);  // 0.9 s: popped, waiting
    EXPECT_NEAR(Scale(), 1.0f, kTol);
    EXPECT_NEAR(Alpha(), 1.0f, kTol);
    EXPECT_NEAR(shadow->effectColor().a, 0.5f, kTol);
    float before = Scale();
    // The pop takes 0.5 s and the delay 1 s, so the fade runs from about 1.5 s to 2 s. These
    // frames reach about 1.8 s, and the ten after them go well past the end.
    for (int i = 0; i < 9; ++i) Frame(0.1f);  // into the fade
    EXPECT_LT(Scale(), before);
    EXPECT_GT(Scale(), 0.0f);
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_TRUE(pop->IsDone());
    EXPECT_NEAR(Scale(), 0.0f, kTol);
    EXPECT_NEAR(Alpha(), 0.0f, kTol);
    EXPECT_NEAR(shadow->effectColor().a, 0.0f, kTol);
    // Fading changes the shadow's alpha and leaves its colour channels as they were.
    EXPECT_FLOAT_EQ(shadow->effectColor().b, 0.3f);
}

TEST_F(JuicyTextTest, WithoutOpacityChangesTheLabelStaysOpaqueAndTheShadowKeepsItsColour) {
    Make(true);
    juicy->isChangeOpacity = false;
    juicy->isFadeOut = true;
    juicy->FadeOutDuration = 0.2f;
    Frame(0.1f);
    juicy->SetTextAnimation("Still");
    for (int i = 0; i < 12; ++i) {
        // Checked before stepping, so that the view drawn inside the call is covered too.
        EXPECT_FLOAT_EQ(Alpha(), 1.0f);
        EXPECT_FLOAT_EQ(shadow->effectColor().a, 0.5f);
        Frame(0.1f);
    }
    // The fade-out still shrinks the label when opacity changes are off.
    EXPECT_NEAR(Scale(), 0.0f, kTol);
}

TEST_F(JuicyTextTest, ParentScaleTargetScalesTheParentInstead) {
    Make();
    juicy->scaleTarget = JuicyText::ScaleTarget::Parent;
    Frame(0.1f);
    juicy->SetTextAnimation("P");
    EXPECT_NEAR(parent->transform()->localScale().x, 1.512f, kTol);
    // The label keeps its own scale, as the parent's already applies to it and scaling both would
    // multiply.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(JuicyTextTest, PopsGoOnWhileTheLabelIsInactiveAndStopWhenItIsDestroyed) {
    Make();
    Frame(0.1f);
    auto pop = juicy->SetTextAnimation("On");
    // The pop must not depend on the label being active: it completes during these five frames
    // with the object switched off.
    go->SetActive(false);
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_TRUE(pop->IsDone());
    EXPECT_NEAR(Scale(), 1.0f, kTol);

    go->SetActive(true);
    auto again = juicy->SetTextAnimation("Gone");
    auto count = juicy->SetNumberAnimation(50, 1.0f);
    // Destroys the component and not its object, which is enough to end the pop and the count by
    // the next frame.
    engine::EngineObject::Destroy(juicy);
    Frame(0.1f);
    EXPECT_TRUE(again->IsDone());
    EXPECT_TRUE(count->IsDone());
}

TEST_F(JuicyTextTest, LerpViewsUseTheComponentsOwnSettings) {
    Make();
    juicy->animationEaseType = EaseStyle::LinearEaseIn;
    // The view is set directly, with no routine and no frame. Linear easing leaves 0.25 as it is,
    // so the scale is 2 - 0.25 = 1.75 and alpha 0.25.
    juicy->SetTextLerpView(0.25f);
    EXPECT_NEAR(Scale(), 1.75f, kTol);
    EXPECT_NEAR(Alpha(), 0.25f, kTol);
    // The fade-out view runs from 1 down to 0, so a quarter of the way gives 0.75 for both scale
    // and alpha.
    juicy->SetTextLerpFadeOutView(0.25f);
    EXPECT_NEAR(Scale(), 0.75f, kTol);
    EXPECT_NEAR(Alpha(), 0.75f, kTol);
}

TEST(JuicyTextParseTest, ShownIntegersReadAsSigned32BitDecimalsOrZero) {
    struct Case {
        const char* text;
        int value;
    };
    // Surrounding spaces and a single sign are accepted, while other extra characters make the
    // whole text read as 0. 2147483648 is one above the largest int and also gives 0, neither
    // clamped nor wrapped.
    const Case cases[] = {{"12", 12},        {"-7", -7}, {" 15 ", 15},
                          {"+3", 3},         {"x12", 0}, {"12x", 0},
                          {"", 0},           {"1.5", 0}, {"2147483647", 2147483647},
                          {"2147483648", 0}, {"+-1", 0}, {"-", 0}};
    for (const auto& c : cases) EXPECT_EQ(JuicyText::ParseShownInteger(c.text), c.value) << c.text;
}

}  // namespace
