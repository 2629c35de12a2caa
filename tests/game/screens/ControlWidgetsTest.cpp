/*
 * Builds small widget scenes and drives the tab bar, button look, toggle glow, switch, press
 * reaction and text shadow through them, checking the state left on the engine objects. The three
 * fixtures assemble their objects under an inactive parent, hand over the references and then
 * activate it, so the components wake with everything in place. Tests act through direct calls,
 * toggle changes or animator states; the behaviours attached to those states pass the state on to
 * the look. Results are read back from colours, active flags, animator bools, scales and text, and
 * rejected requests from the shared log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/ToggleGroup.h"
#include "game/screens/UI_BtnVisualControl.h"
#include "game/screens/UI_BtnVisualControlPalette.h"
#include "game/screens/UI_BtnVisualControl_StateBehaviour.h"
#include "game/screens/UI_React.h"
#include "game/screens/UI_SwitchToggle.h"
#include "game/screens/UI_TabControl.h"
#include "game/screens/UI_TextShadow.h"
#include "game/screens/UI_Toggle.h"
#include "game/screens/UI_Toggle_StateBehaviour.h"
#include "utility/components/palette/Gradient.h"

namespace {

using engine::Color;
using widget_test::WidgetTest;

// Keeps the toggles and the change count the tab tests compare against. Call Tabs once per test: a
// second call appends to the same list, and the indices no longer match the new bar.
class TabControlTest : public WidgetTest {
  protected:
    // A tab bar with `count` toggles below it, woken.
    Game::UI_TabControl* Tabs(int count) {
        auto* bar = Rect("Tabs", 0, 0, 300, 50);
        // Inactive until the toggles and the control are both there, because the control collects
        // its toggles when it wakes.
        bar->SetActive(false);
        // Tabs are added left to right, 100 apart, so toggles[i] is the tab that ChangeTo(i)
        // selects.
        for (int i = 0; i < count; ++i)
            toggles.push_back(Rect("Tab" + std::to_string(i), 100.0f * i, 0, 100, 50, bar)
                                  ->AddComponent<engine::Toggle>());
        auto* tabs = bar->AddComponent<Game::UI_TabControl>();
        bar->SetActive(true);
        // Added after waking, so a change raised during activation is not counted.
        tabs->OnTabChange.AddListener([this] { ++changes; });
        return tabs;
    }
    // Not owned here: the scene owns the components, and an entry dangles once its object is
    // destroyed.
    std::vector<engine::Toggle*> toggles;
    int changes = 0;
};

TEST_F(TabControlTest, BadRequestsAreLoggedAndChangeNothing) {
    auto* early = Rect("Early", 0, 0, 10, 10);
    // Left inactive for the whole test, so this control has not woken and has no toggle list yet,
    // which is the null case below.
    early->SetActive(false);
    auto* unwoken = early->AddComponent<Game::UI_TabControl>();
    auto* tabs = Tabs(2);
    tabs->ChangeTo(1);
    // The valid ChangeTo(1) may have raised a change; clearing the count makes the 0 expected
    // below speak for the rejected requests alone.
    changes = 0;
    struct Case {
        Game::UI_TabControl* tabs;
        int index;
        const char* message;
    };
    // With two toggles the valid indices are 0 and 1, so 2 is just past the end and -1 just before
    // the start.
    for (const Case& c :
         {Case{unwoken, 0, "toggles is null"}, Case{tabs, 2, "toggles length is less than index"},
          Case{tabs, -1, "toggles index is negative"}}) {
        c.tabs->ChangeTo(c.index);
        EXPECT_TRUE(log.sink->Contains(c.message, engine::LogLevel::Error)) << c.message;
    }
    EXPECT_EQ(tabs->currentSelectedToggleIndex, 1);
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(changes, 0);
    // The destroyed toggle still takes up its slot, so index 0 passes the range check and then
    // finds a null item, which has its own message. The selection stays at 1.
    engine::EngineObject::DestroyImmediate(toggles[0]->gameObject());
    tabs->ChangeTo(0);
    EXPECT_TRUE(log.sink->Contains("toggle item is null", engine::LogLevel::Error));
    EXPECT_EQ(tabs->currentSelectedToggleIndex, 1);
}

TEST_F(TabControlTest, SwitchTabWrapsFromTheLastTabToTheFirst) {
    auto* tabs = Tabs(3);
    // This is the number of toggles, 3, and not the last valid index, 2.
    EXPECT_EQ(tabs->MaxToggleIndex, 3);
    tabs->ChangeTo(2);
    EXPECT_EQ(tabs->currentSelectedToggleIndex, 2);
    changes = 0;
    // The step after index 2 would be 3, which equals the count, so the selection wraps to 0.
    tabs->SwitchTab();
    EXPECT_EQ(tabs->currentSelectedToggleIndex, 0);
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[2]->isOn());
    // Two toggles flip, one off and one on, yet listeners hear a single change.
    EXPECT_EQ(changes, 1);
    tabs->SwitchTab();
    EXPECT_EQ(tabs->currentSelectedToggleIndex, 1);
}

TEST_F(TabControlTest, SwitchTabWithoutTogglesLogsAndChangesNothing) {
    auto* tabs = Tabs(0);
    // With a count of 0 there is no next index to wrap to, so the call has to stop before it
    // computes one.
    tabs->SwitchTab();
    EXPECT_TRUE(log.sink->Contains("has no toggles", engine::LogLevel::Error));
    EXPECT_EQ(tabs->currentSelectedToggleIndex, 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(TabControlTest, AChosenTabSurvivesTheNextShowStartAndTheShowAfterALeaveResetsIt) {
    auto* tabs = Tabs(3);
    // Set after the control has woken, so it is OnStartShow that applies the default and not the
    // waking.
    tabs->defaultSelectToggle = 1;
    tabs->OnStartShow();
    EXPECT_EQ(tabs->currentSelectedToggleIndex, 1);
    tabs->ChangeTo(2);
    tabs->OnStartShow();
    EXPECT_EQ(tabs->currentSelectedToggleIndex, 2);
    EXPECT_TRUE(toggles[2]->isOn());
    // The leave is what arms the reset: without it the second OnStartShow above kept tab 2, and
    // after it the same call goes back to the default, 1.
    tabs->OnBeforeLeave();
    tabs->OnStartShow();
    EXPECT_EQ(tabs->currentSelectedToggleIndex, 1);
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[2]->isOn());
}

// A button with a palette look, a gradient, a shadow image and a shadow effect, and an animation
// state machine whose states carry the look's behaviour.
class ButtonLookTest : public WidgetTest {
  protected:
    ButtonLookTest() {
        button = Rect("Button", 0, 0, 200, 80);
        button->SetActive(false);
        button->AddComponent<engine::Image>();
        gradient = button->AddComponent<QuillbeamGames::Gradient>();
        effect = button->AddComponent<engine::Shadow>();
        shadow = Rect("Shadow", 0, -5, 200, 80, button)->AddComponent<engine::Image>();
        look = button->AddComponent<Game::UI_BtnVisualControl>();
        // The look gets its three targets before the button is activated, so they are set by the
        // time it wakes.
        look->mainGradientComponent.Reset(gradient);
        look->shadowImage.Reset(shadow);
        look->shadowEffect.Reset(effect);
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->states = {"Loop", "Highlighted", "Pressed", "Selected", "Disabled"};
        auto behaviour = std::make_shared<Game::UI_BtnVisualControl_StateBehaviour>();
        // One behaviour object serves all five states, so the look to show has to come from the
        // state being entered and not from the behaviour itself.
        for (const auto& s : controller->states) controller->stateBehaviours[s] = {behaviour};
        animator = button->AddComponent<engine::Animator>();
        animator->SetController(controller);
        button->SetActive(true);
        palette = std::make_shared<Game::UI_BtnVisualControlPalette>();
        // The alphas of 0.5 here and 0.8 on the shadow are below 1 so that a brightening that also
        // touched alpha would show up.
        palette->normalColorV1 = {0.2f, 0.3f, 0.4f, 0.5f};
        palette->normalColorV2 = {0.6f, 0.5f, 0.4f, 1.0f};
        palette->shadowNormalColor = {0.1f, 0.1f, 0.2f, 0.8f};
        palette->disabledColorV1 = {0.5f, 0.5f, 0.5f, 1.0f};
        palette->disabledColorV2 = {0.4f, 0.4f, 0.4f, 1.0f};
        palette->shadowDisabledColor = {0.3f, 0.3f, 0.3f, 1.0f};
    }
    // Compares with a tolerance, because a float sum such as 0.2 + 0.1 need not equal 0.3 bit for
    // bit; `what` names the part that failed.
    static void ExpectColor(const Color& got, const Color& want, const char* what) {
        EXPECT_NEAR(got.r, want.r, 1e-6f) << what;
        EXPECT_NEAR(got.g, want.g, 1e-6f) << what;
        EXPECT_NEAR(got.b, want.b, 1e-6f) << what;
        EXPECT_NEAR(got.a, want.a, 1e-6f) << what;
    }
    engine::GameObject* button;
    QuillbeamGames::Gradient* gradient;
    engine::Shadow* effect;
    engine::Image* shadow;
    Game::UI_BtnVisualControl* look;
    engine::Animator* animator;
    std::shared_ptr<Game::UI_BtnVisualControlPalette> palette;
};

TEST_F(ButtonLookTest, ThePressedStateShowsTheNormalColoursBrightenedByATenthPerChannel) {
    look->SetPalette(palette);
    animator->Play("Pressed");
    // Red, green and blue each gain 0.1 and alpha is kept: 0.2, 0.3, 0.4, 0.5 becomes 0.3, 0.4,
    // 0.5, 0.5.
    ExpectColor(gradient->Vertex1(), {0.3f, 0.4f, 0.5f, 0.5f}, "colour 1");
    ExpectColor(gradient->Vertex2(), {0.7f, 0.6f, 0.5f, 1.0f}, "colour 2");
    ExpectColor(shadow->color(), {0.2f, 0.2f, 0.3f, 0.8f}, "shadow image");
    ExpectColor(effect->effectColor(), {0.2f, 0.2f, 0.3f, 0.8f}, "shadow effect");
    // Highlighted and Selected add 0.05 to the palette's normal colours, not to what is on screen:
    // red goes from 0.2 to 0.25, where adding to the pressed 0.3 would give 0.35.
    animator->Play("Highlighted");
    ExpectColor(gradient->Vertex1(), {0.25f, 0.35f, 0.45f, 0.5f}, "highlighted");
    animator->Play("Selected");
    ExpectColor(gradient->Vertex2(), {0.65f, 0.55f, 0.45f, 1.0f}, "selected");
    // Disabled takes its own palette entries as they are, with no brightening.
    animator->Play("Disabled");
    ExpectColor(gradient->Vertex1(), palette->disabledColorV1, "disabled");
    ExpectColor(shadow->color(), palette->shadowDisabledColor, "disabled shadow");
    animator->Play("Loop");
    ExpectColor(gradient->Vertex1(), palette->normalColorV1, "normal");
}

TEST_F(ButtonLookTest, AnUnchangedStateWritesNothingAndAMissingPaletteWarnsAtEveryState) {
    look->SetPalette(palette);
    // Taken after SetPalette, which has already put the normal colours in place, so entering Loop
    // has nothing new to write and neither counter may rise.
    const int dirty = gradient->graphic()->dirtyCount();
    const int vertices = gradient->graphic()->verticesDirtyCount();
    animator->Play("Loop");
    EXPECT_EQ(gradient->graphic()->dirtyCount(), dirty);
    EXPECT_EQ(gradient->graphic()->verticesDirtyCount(), vertices);
    // Without a palette each state entry warns, so two plays give two warnings, and the gradient
    // keeps the colours it had.
    look->palette = nullptr;
    animator->Play("Pressed");
    animator->Play("Highlighted");
    EXPECT_EQ(
        log.sink->Count(Game::UI_BtnVisualControl::kNoPaletteWarning, engine::LogLevel::Warning),
        2u);
    ExpectColor(gradient->Vertex1(), palette->normalColorV1, "kept");
    // The palette is back, but with usePalette off Pressed leaves the normal colours untouched.
    look->usePalette = false;
    look->palette = palette;
    animator->Play("Pressed");
    ExpectColor(gradient->Vertex1(), palette->normalColorV1, "palette off");
}

// Two tab toggles under one parent, each with a glow object and an animation state machine
// whose states carry the glow behaviour.
class ToggleGlowTest : public WidgetTest {
  protected:
    ToggleGlowTest() {
        bar = Rect("Bar", 0, 0, 300, 50);
        bar->SetActive(false);
        auto* group = bar->AddComponent<engine::ToggleGroup>();
        controller->states = {"In", "Loop", "Out", "Pressed"};
        auto behaviour = std::make_shared<Game::UI_Toggle_StateBehaviour>();
        for (const auto& s : controller->states) controller->stateBehaviours[s] = {behaviour};
        for (int i = 0; i < 2; ++i) {
            auto* go = Rect("Tab" + std::to_string(i), 100.0f * i, 0, 100, 50, bar);
            auto* t = go->AddComponent<engine::Toggle>();
            // Sharing a group makes turning one toggle on turn the other off, which the sibling
            // checks depend on.
            t->SetGroup(group);
            auto* a = go->AddComponent<engine::Animator>();
            // The controller is shared, but each animator keeps its own current state and its own
            // ToggleIsOn value.
            a->SetController(controller);
            auto* ui = go->AddComponent<Game::UI_Toggle>();
            ui->isNeedFirstGlow = true;
            glows.push_back(Rect("Glow", 0, 0, 10, 10, go));
            ui->GlowTipObjs.emplace_back(glows.back());
            tabs.push_back(t);
            animators.push_back(a);
            uiToggles.push_back(ui);
        }
        bar->SetActive(true);
        Frames(1);  // the toggles' looks start
    }
    engine::GameObject* bar;
    // The default initialiser runs before the constructor body, which fills in the states straight
    // away.
    std::shared_ptr<engine::AnimatorController> controller =
        std::make_shared<engine::AnimatorController>();
    std::vector<engine::Toggle*> tabs;
    std::vector<engine::Animator*> animators;
    std::vector<Game::UI_Toggle*> uiToggles;
    std::vector<engine::GameObject*> glows;
};

TEST_F(ToggleGlowTest, TheFirstLoopGlowsOnceAndLaterSelectionsSwitchTheSiblingsGlowOff) {
    EXPECT_FALSE(glows[0]->activeSelf());
    // Two entries for two toggles: each toggle's list of siblings includes the toggle itself.
    EXPECT_EQ(uiToggles[0]->otherUIToggles.size(), 2u);
    tabs[0]->SetIsOn(true);
    EXPECT_TRUE(animators[0]->GetBool("ToggleIsOn"));
    EXPECT_TRUE(glows[0]->activeSelf());
    // Tab 1 is not selected, so its glow can only come from entering Loop for the first time,
    // which also uses up isFirstLoop.
    animators[1]->Play("In");
    animators[1]->Play("Loop");
    EXPECT_TRUE(glows[1]->activeSelf());  // the first loop's glow
    EXPECT_FALSE(uiToggles[1]->isFirstLoop);
    tabs[1]->SetIsOn(true);
    EXPECT_FALSE(glows[0]->activeSelf());
    EXPECT_FALSE(animators[0]->GetBool("ToggleIsOn"));
    EXPECT_TRUE(glows[1]->activeSelf());
    // Out switches the toggle's own glow off even though tab 1 is still the selected one.
    animators[1]->Play("Out");
    EXPECT_FALSE(glows[1]->activeSelf());
    animators[0]->Play("Pressed");
    EXPECT_FALSE(animators[0]->GetBool("ToggleIsOn"));
    // Selecting tab 0 makes the group turn tab 1 off, but with this flag cleared its animator
    // keeps the true it was given earlier.
    uiToggles[1]->UseAnimatorIsOn = false;
    tabs[0]->SetIsOn(true);
    EXPECT_TRUE(animators[1]->GetBool("ToggleIsOn"));  // not followed any more
}

TEST_F(WidgetTest, ASwitchToggleShowsTheImageOfItsState) {
    auto* go = Rect("Switch", 0, 0, 100, 50);
    go->SetActive(false);
    auto* toggle = go->AddComponent<engine::Toggle>();
    // Written to the field and not through SetIsOn, so no change event is involved and the look
    // must read the state when it wakes.
    toggle->m_isOn = true;
    auto* animator = go->AddComponent<engine::Animator>();
    auto* look = go->AddComponent<Game::UI_SwitchToggle>();
    auto* on = Rect("On", 0, 0, 10, 10, go);
    auto* off = Rect("Off", 0, 0, 10, 10, go);
    look->imageOn.Reset(on);
    look->imageOff.Reset(off);
    go->SetActive(true);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(animator->GetBool("ToggleIsOn"));
    toggle->SetIsOn(false);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_FALSE(animator->GetBool("ToggleIsOn"));
}

TEST_F(WidgetTest, APressShrinksTheRootAndAReleaseTweensItBackOverAFifthOfASecond) {
    struct Case {
        Game::UI_React::ReactStyle style;
        float pressed, halfway, released;
    };
    for (const Case& c : {Case{Game::UI_React::ReactStyle::ScaleDown, 0.95f, 0.975f, 1.0f},
                          Case{Game::UI_React::ReactStyle::None, 1.0f, 1.0f, 1.0f}}) {
        auto* go = Rect("Button", 0, 0, 100, 50);
        go->AddComponent<engine::Button>();
        auto* react = go->AddComponent<Game::UI_React>();
        react->root.Reset(go->transform());
        react->reactStyle = c.style;
        engine::PointerEventData data;
        react->OnPointerDown(data);
        EXPECT_TRUE(react->isPress);
        EXPECT_FLOAT_EQ(go->transform()->localScale().x, c.pressed);
        // The pointer leaving ends the press just as a release would. With style None the flag
        // still changes but the scale stays at 1.
        react->OnPointerExit(data);
        EXPECT_FALSE(react->isPress);
        // Two frames of 0.05 s are half of the 0.2 s tween: 0.95 plus half of 0.05 is 0.975. Three
        // more reach 0.25 s, past its end. The checks read x, y and z in turn, so each axis is
        // seen once.
        E().StepFrames(2, 0.05f);
        EXPECT_NEAR(go->transform()->localScale().y, c.halfway, 1e-5f);
        E().StepFrames(3, 0.05f);
        EXPECT_NEAR(go->transform()->localScale().z, c.released, 1e-6f);
    }
}

TEST_F(WidgetTest, ANonInteractableSelectableIgnoresPressAndReleaseSoTheRootStaysPressed) {
    auto* go = Rect("Button", 0, 0, 100, 50);
    auto* button = go->AddComponent<engine::Button>();
    auto* react = go->AddComponent<Game::UI_React>();
    react->root.Reset(go->transform());
    // Pressed while the button is still interactable; disabling it afterwards makes Release return
    // early, with isPress still true.
    react->Press();
    button->SetInteractable(false);
    react->Release();
    EXPECT_TRUE(react->isPress);
    // Gives a release tween time to show itself; a scale still at 0.95 means none was started.
    Frames(30);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.95f);
    // Cleared by hand, since a flag left true by the first press would hide whether the second one
    // was refused.
    react->isPress = false;
    react->Press();
    EXPECT_FALSE(react->isPress);
}

TEST_F(WidgetTest, ATextShadowCopiesTheLabelOnTheFrameItChanges) {
    auto* go = Rect("Title", 0, 0, 100, 50);
    auto* label = go->AddComponent<engine::Text>();
    label->SetText("Level 1");
    auto* shadowLabel = Rect("Shadow", 0, 0, 100, 50)->AddComponent<engine::Text>();
    go->AddComponent<Game::UI_TextShadow>()->shadowTarget.Reset(shadowLabel);
    Frames(1);
    EXPECT_EQ(shadowLabel->text(), "Level 1");
    // Overwrites the copy to tell copying on change from copying on every frame: the foreign text
    // survives a frame in which the title stays the same.
    shadowLabel->SetText("changed elsewhere");
    Frames(1);
    EXPECT_EQ(shadowLabel->text(), "changed elsewhere");  // the label did not change
    label->SetText("Level 2");
    Frames(1);
    EXPECT_EQ(shadowLabel->text(), "Level 2");
}

}  // namespace
