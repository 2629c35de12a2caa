/*
 * Checks the palette's colour sums and the control that shows them on a gradient, a shadow image
 * and a shadow effect. Pointer and selection events set flags on the control, from which it
 * computes a state; the next frame compares that state, and the palette's instance id, with those
 * last shown and recolours on a difference. The Apply methods and SetPalette() recolour at once.
 * Tests therefore send events, step a frame and then compare the four colour targets.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "utility/UIFixture.h"
#include "utility/components/palette/Gradient.h"
#include "utility/components/palette/PaletteControl.h"
#include "utility/components/palette/SelectablePalette.h"

namespace {

using namespace QuillbeamGames;
using engine::Color;
using testing_support::UITest;
using State = PaletteControl::SelectionState;

// The base goes into the red of the first colour and the green of the second, so palettes made
// with different bases differ in both gradient colours.
std::shared_ptr<SelectablePalette> MakePalette(float base) {
    auto p = std::make_shared<SelectablePalette>();
    p->normalColorV1 = {base, 0.2f, 0.3f, 1};
    p->normalColorV2 = {0.4f, base, 0.6f, 1};
    p->disabledColorV1 = {0.1f, 0.1f, 0.1f, 0.5f};
    p->disabledColorV2 = {0.2f, 0.2f, 0.2f, 0.5f};
    p->shadowNormalColor = {0, 0, 0, 0.5f};
    p->shadowDisabledColor = {0.3f, 0.3f, 0.3f, 0.2f};
    return p;
}

// Approximate, because the derived colours are float sums that need not match a literal exactly.
void ExpectColor(const Color& a, const Color& b) {
    EXPECT_TRUE(engine::ApproxEqual(a, b)) << a << " vs " << b;
}

TEST(SelectablePaletteTest, AddedColoursAreSummedPerChannelWithoutClamping) {
    auto p = MakePalette(0.95f);
    p->shadowNormalColor = {0.98f, 0, 0, 1};
    ExpectColor(p->highlightedColorV1(), {1.0f, 0.25f, 0.35f, 1});
    // 0.95 + 0.1 = 1.05 stays above 1. The default added colour has no alpha, so alpha remains 1.
    ExpectColor(p->pressedColorV1(), {1.05f, 0.3f, 0.4f, 1});
    ExpectColor(p->pressedColorV2(), {0.5f, 1.05f, 0.7f, 1});
    ExpectColor(p->shadowPressedColor(), {1.08f, 0.1f, 0.1f, 1.0f});
    p->addPressedColor = {0, 0, 0, 0.5f};
    // Here alpha alone is added: 1 + 0.5 = 1.5, again unclamped, while the colour channels fall
    // back to the normal ones.
    ExpectColor(p->pressedColorV1(), {0.95f, 0.2f, 0.3f, 1.5f});
}

TEST(SelectablePaletteTest, HighlightedAndSelectedGiveTheSameColours) {
    auto p = MakePalette(0.5f);
    auto h = p->GetHighlightedColor(), s = p->GetSelectedColor();
    EXPECT_EQ(h.shadowColor, s.shadowColor);
    EXPECT_EQ(h.color1, s.color1);
    EXPECT_EQ(h.color2, s.color2);
    auto d = p->GetDisabledColor();
    EXPECT_EQ(d.shadowColor, p->shadowDisabledColor);
    EXPECT_EQ(d.color1, p->disabledColorV1);
    EXPECT_EQ(d.color2, p->disabledColorV2);
}

class PaletteControlTest : public UITest {
  protected:
    PaletteControlTest() {
        go = UIObject("Button");
        button = go->AddComponent<engine::Button>();
        image = go->AddComponent<engine::Image>();
        gradient = go->AddComponent<Gradient>();
        auto* shadowGo = UIObject("Shadow", go);
        shadowImage = shadowGo->AddComponent<engine::Image>();
        shadow = go->AddComponent<engine::Shadow>();
        palette = MakePalette(0.5f);
        control = go->AddComponent<PaletteControl>();
        // The targets are set before SetPalette(), which colours them at once; a target assigned
        // later would keep its old colour until the next change.
        control->gradient.Reset(gradient);
        control->shadowImage.Reset(shadowImage);
        control->shadowComponent.Reset(shadow);
        control->SetPalette(palette);
    }
    void Frame() { E().Step(1.0f / 60.0f); }
    // H is deduced from the member pointer, so the interface to execute and the method to call
    // cannot differ.
    template <class H>
    void Send(void (H::*fn)(engine::PointerEventData&)) {
        engine::PointerEventData data;
        engine::ExecuteEvents::Execute<H>(go, [&](H& h) { (h.*fn)(data); });
    }
    // The gradient's two ends take color1 and color2, while the shadow image and the shadow effect
    // both take shadowColor.
    void ExpectShows(const SelectablePalette::PaletteSet& set) {
        ExpectColor(gradient->Vertex1(), set.color1);
        ExpectColor(gradient->Vertex2(), set.color2);
        ExpectColor(shadowImage->color(), set.shadowColor);
        ExpectColor(shadow->effectColor(), set.shadowColor);
    }

    engine::GameObject* go = nullptr;
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
    engine::Image* shadowImage = nullptr;
    engine::Shadow* shadow = nullptr;
    Gradient* gradient = nullptr;
    PaletteControl* control = nullptr;
    std::shared_ptr<SelectablePalette> palette;
};

TEST_F(PaletteControlTest, TakesTheSelectableOfItsOwnObjectAndShowsTheNormalColours) {
    EXPECT_EQ(control->selectable.Get(), button);
    ExpectShows(palette->GetNormalColor());
}

TEST_F(PaletteControlTest, FollowsThePointerAndSelectionEventsOneFrameLate) {
    Send(&engine::IPointerEnterHandler::OnPointerEnter);
    EXPECT_EQ(control->currentSelectionState(), State::Highlighted);
    // The computed state has already changed, but the colours wait for the next frame.
    ExpectShows(palette->GetNormalColor());
    Frame();
    ExpectShows(palette->GetHighlightedColor());

    Send(&engine::IPointerDownHandler::OnPointerDown);
    Frame();
    EXPECT_EQ(control->lastSelectionState, State::Pressed);
    ExpectShows(palette->GetPressedColor());

    Send(&engine::IPointerUpHandler::OnPointerUp);
    // The pointer is still inside after the release, so without this the state would be
    // Highlighted and not Selected.
    engine::ExecuteEvents::Execute<engine::ISelectHandler>(
        go, [](engine::ISelectHandler& h) { h.OnSelect(); });
    Frame();
    ExpectShows(palette->GetSelectedColor());

    // Both flags have to go: with the selection cleared but the pointer still inside, the state
    // would be Highlighted.
    engine::ExecuteEvents::Execute<engine::IDeselectHandler>(
        go, [](engine::IDeselectHandler& h) { h.OnDeselect(); });
    Send(&engine::IPointerExitHandler::OnPointerExit);
    Frame();
    EXPECT_EQ(control->lastSelectionState, State::Normal);
    ExpectShows(palette->GetNormalColor());
}

TEST_F(PaletteControlTest, StateRuleOrdersDisabledPressedSelectedHighlighted) {
    struct Case {
        bool interactable, down, selected, inside;
        State state;
    };
    // Each row drops the condition that won in the row before and keeps the weaker ones, until no
    // flag is left and the state is Normal.
    const Case cases[] = {
        {false, true, true, true, State::Disabled}, {true, true, true, true, State::Pressed},
        {true, false, true, true, State::Selected}, {true, false, false, true, State::Highlighted},
        {true, false, false, false, State::Normal},
    };
    for (const auto& c : cases) {
        button->SetInteractable(c.interactable);
        control->isPointerDown = c.down;
        control->hasSelection = c.selected;
        control->isPointerInside = c.inside;
        EXPECT_EQ(control->currentSelectionState(), c.state);
    }
}

TEST_F(PaletteControlTest, ANonInteractableControlShowsTheDisabledColours) {
    button->SetInteractable(false);
    // No event tells the control about this; it finds the change when it computes its state in the
    // frame.
    Frame();
    ExpectShows(palette->GetDisabledColor());
}

TEST_F(PaletteControlTest, SwappingThePaletteFieldRecoloursInTheNextFrame) {
    Frame();
    auto other = MakePalette(0.9f);
    // Writes the field directly and so skips the immediate recolouring of SetPalette(). The state
    // stays Normal, and it is the changed instance id that makes the next frame recolour.
    control->palette = other;
    ExpectShows(palette->GetNormalColor());
    Frame();
    EXPECT_EQ(control->lastPaletteInstanceId, other->GetInstanceID());
    ExpectShows(other->GetNormalColor());
}

TEST_F(PaletteControlTest, ApplyingTheShownStateAgainChangesNothingAndAsksForNoRebuild) {
    Frame();
    // Counted after a frame, so that requests from the set-up are not included.
    int all = image->dirtyCount(), verts = image->verticesDirtyCount();
    control->ApplyToNormal();
    control->SetPalette(palette);
    Frame();
    EXPECT_EQ(image->dirtyCount(), all);
    EXPECT_EQ(image->verticesDirtyCount(), verts);
    control->ApplyToPressed();
    EXPECT_EQ(image->dirtyCount(), all + 2);            // both gradient colours changed
    EXPECT_EQ(image->verticesDirtyCount(), verts + 1);  // the shadow effect's colour
}

TEST_F(PaletteControlTest, ForcedStatesHoldUntilTheComputedStateChanges) {
    Frame();
    control->ApplyToDisabled();
    // The pointer and selection flags still give Normal, as in the frame before, so the update
    // sees no change and leaves the forced colours. Entering then changes the computed state and
    // ends the override.
    Frame();
    ExpectShows(palette->GetDisabledColor());
    Send(&engine::IPointerEnterHandler::OnPointerEnter);
    Frame();
    ExpectShows(palette->GetHighlightedColor());
}

TEST_F(PaletteControlTest, EnablingClearsThePressAndDisablingClearsEveryFlag) {
    control->isPointerDown = true;
    control->isPointerInside = true;
    control->hasSelection = true;
    control->SetEnabled(false);
    EXPECT_FALSE(control->isPointerDown || control->isPointerInside || control->hasSelection);
    // Set while the control is disabled, to show that enabling drops a stale press but keeps the
    // pointer flag.
    control->isPointerDown = true;
    control->isPointerInside = true;
    control->SetEnabled(true);
    EXPECT_FALSE(control->isPointerDown);
    EXPECT_TRUE(control->isPointerInside);
    // Enabling applies the computed state itself, without waiting for a frame.
    ExpectShows(palette->GetHighlightedColor());
}

TEST_F(PaletteControlTest, MissingTargetsAreSkipped) {
    auto* bare = UIObject("Bare");
    auto* c = bare->AddComponent<PaletteControl>();
    c->SetPalette(palette);
    // This object has no gradient, shadow or selectable, so colouring must pass over each absent
    // target.
    c->ApplyToPressed();
    EXPECT_EQ(c->currentSelectionState(), State::Normal);  // no selectable: never disabled
    palette->ChangeColor(palette->GetPressedColor(), nullptr, nullptr, nullptr);
}

}  // namespace
