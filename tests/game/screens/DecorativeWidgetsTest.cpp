/*
 * Checks the scrolling marquee, the two skewed images, the mode toggle and the welcome background
 * by their numbers: widths, positions, mesh corners, scales and clip names. Marquee tests set a
 * text, step frames of known length and read where the label and its clone stand. Image tests
 * build the mesh directly and compare its four vertices, with no drawing involved. The toggle and
 * background tests send selections and page names and look at the tween or clip that follows. The
 * last test looks widget types up in the type registry by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Animation.h"
#include "engine/ui/GraphicMesh.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/VertexHelper.h"
#include "game/GameFixture.h"
#include "game/screens/UI_Marquee.h"
#include "game/screens/UI_ModeItemToggle.h"
#include "game/screens/UI_SkewedImage.h"
#include "game/screens/UI_SkewedRawImage.h"
#include "game/screens/UI_WelcomeBG.h"

namespace {

using widget_test::WidgetTest;

// A marquee over a visible area 100 wide; its label is a rich-text label of size 10 (cells 6
// wide), so "abcd" measures 24.
class MarqueeTest : public WidgetTest {
  protected:
    // The game's timer runs from the scene's start, ahead of the marquee in the frame.
    MarqueeTest() {
        QuillbeamGames::GlobalTimer::Instance();
        Frames(1);
    }
    // Sets the text and references while the area is inactive, so waking the marquee already lays
    // the text out with its default gap. `label` then points to this marquee's label, replacing
    // that of an earlier call.
    Game::UI_Marquee* Marquee(const std::string& text) {
        auto* area = Rect("Area", 0, 0, 100, 20);
        area->SetActive(false);
        auto* labelObject = Rect("Label", 0, 0, 300, 20, area);
        label = labelObject->AddComponent<engine::RichTextLabel>();
        label->m_fontSize = 10;
        label->SetText(text);
        auto* marquee = area->AddComponent<Game::UI_Marquee>();
        marquee->rect.Reset(engine::RectTransform::Of(area));
        marquee->text.Reset(label);
        area->SetActive(true);
        return marquee;
    }
    static float X(engine::Text* t) {
        return engine::RectTransform::Of(t->gameObject())->anchoredPosition().x;
    }
    engine::RichTextLabel* label = nullptr;
};

TEST_F(MarqueeTest, AShortTextIsRepeatedUntilTheAreaIsFullAndALongOneUsedOnce) {
    auto* marquee = Marquee("abcd");
    // 45 + 24 per copy: two copies reach 138.
    EXPECT_EQ(label->text(), "<space=45>abcd<space=45>abcd");
    EXPECT_FLOAT_EQ(marquee->preferredWidth, 138);
    ASSERT_NE(marquee->textClone.Get(), nullptr);
    EXPECT_EQ(marquee->textClone->text(), label->text());
    // Twenty cells of 6 make 120, and the gap of 45 brings that to 165. One copy already exceeds
    // the area's 100, so the text is not repeated.
    marquee->SetText(std::string(20, 'w'), 45, false);  // 120 wide
    EXPECT_EQ(label->text(), "<space=45>" + std::string(20, 'w'));
    EXPECT_FLOAT_EQ(marquee->preferredWidth, 165);
    // Fifteen characters cover the first tag, the text and the start of a second tag. That shows
    // the gap written as 4.5 without padding zeros, and a repeat after it, since one copy measures
    // only 16.5.
    marquee->SetText("ab", 4.5f, false);
    EXPECT_EQ(label->text().substr(0, 15), "<space=4.5>ab<s");
}

TEST_F(MarqueeTest, AScrollOfMinus250OverAWidthOf100PutsTheLabelAtMinus50AndTheCloneAtPlus50) {
    auto* marquee = Marquee("abcd");
    marquee->SetText("abcd", 26, true);  // 50 per copy: exactly 100
    ASSERT_FLOAT_EQ(marquee->preferredWidth, 100);
    // With speed 0 the value stays at -250, leaving just the wrapping: dropping two whole widths
    // of 100 gives -50, and the clone follows one width to the right at 50.
    marquee->speed = 0;
    marquee->tmpScrollValue = -250;
    marquee->Scroll(true);  // the first step holds still for the changed text
    Frames(2);
    EXPECT_FLOAT_EQ(X(label), -50);
    EXPECT_FLOAT_EQ(X(marquee->textClone.Get()), 50);
}

TEST_F(MarqueeTest, ScrollingMovesBySpeedTimesTheFrameDeltaAndStopsWhenAskedOrDisabled) {
    auto* marquee = Marquee("abcd");
    // Stepped before Scroll because a step taken at once uses the delta of the latest frame, which
    // has to be 0.1 s already.
    E().StepFrames(1, 0.1f);  // frames of 0.1 s from here on
    marquee->SetText("abcd", 26, true);
    marquee->Scroll(true);  // the first step, at once, holds still for the changed text
    EXPECT_FLOAT_EQ(X(label), 0);
    // Three steps of 100 x 0.1 move the label 30 to the left, with the clone 100 further right at
    // 70.
    E().StepFrames(3, 0.1f);  // -100 units a second
    EXPECT_NEAR(X(label), -30, 1e-3f);
    EXPECT_NEAR(X(marquee->textClone.Get()), 70, 1e-3f);
    marquee->Scroll(false);
    E().StepFrames(2, 0.1f);
    EXPECT_NEAR(X(label), -30, 1e-3f);
    marquee->Scroll(true);  // on from the value it stopped at, a step at once
    EXPECT_NEAR(X(label), -40, 1e-3f);
    E().StepFrames(1, 0.1f);
    EXPECT_NEAR(X(label), -50, 1e-3f);
    marquee->gameObject()->SetActive(false);
    EXPECT_FALSE(marquee->isPlaying);
}

TEST_F(MarqueeTest, APassThatAddsNoWidthEndsTheFilling) {
    auto* marquee = Marquee("");
    // An empty text after a gap of 0 (or less) measures 0 however often it is repeated.
    for (float space : {0.0f, -5.0f}) {
        // A pass over an empty text adds just the gap, so with 0 or -5 the width could never reach
        // 100 and the filling needs another way to end.
        marquee->SetText("", space, false);
        EXPECT_FLOAT_EQ(marquee->preferredWidth, 0) << space;
        // A tag such as <space=-5> is 10 characters long, so a limit of 12 leaves no room for a
        // second copy.
        EXPECT_LE(label->text().size(), 12u) << space;
    }
    EXPECT_TRUE(log.sink->Contains("adds no width", engine::LogLevel::Warning));
}

TEST_F(WidgetTest, ASkewOf45DegreesOn200By100MovesTheTopEdgeBy100AndKeepsTheBottom) {
    auto* image = Rect("Tape", 0, 0, 200, 100)->AddComponent<Game::UI_SkewedImage>();
    // The shift is the height above the bottom times the tangent of the angle: 100 x tan 45 is
    // 100, so the top corners move from x 0 and 200 to 100 and 300.
    image->skewX = 45;
    engine::VertexHelper vh = engine::GraphicMesh::Build(*image);
    ASSERT_EQ(vh.currentVertCount(), 4);
    // Corners top-left, top-right, bottom-right, bottom-left of the rectangle 0..200 x 0..100.
    const std::vector<engine::Vector2> want{{100, 100}, {300, 100}, {200, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(vh.vertices()[static_cast<size_t>(i)].position.x,
                    want[static_cast<size_t>(i)].x, 1e-3f)
            << i;
        EXPECT_NEAR(vh.vertices()[static_cast<size_t>(i)].position.y,
                    want[static_cast<size_t>(i)].y, 1e-3f)
            << i;
    }
    // Horizontal skew goes back to 0 so that the vertical one is measured alone: 200 x tan 45
    // lifts the top-right corner from 100 to 300.
    image->skewX = 0;
    image->skewY = 45;
    vh = engine::GraphicMesh::Build(*image);
    EXPECT_NEAR(vh.vertices()[1].position.y, 300, 1e-3f);  // the right edge rises by 200
    EXPECT_NEAR(vh.vertices()[3].position.y, 0, 1e-3f);
}

TEST_F(WidgetTest, ASkewedRawImageMovesEachCornerByItsOwnOffset) {
    auto* image = Rect("Cover", 0, 0, 200, 100)->AddComponent<Game::UI_SkewedRawImage>();
    const int dirty = image->dirtyCount();
    image->SetOffsetLeftButtom({1, 2, 0});
    image->SetOffsetLeftTop({3, 4, 0});
    image->SetOffsetRightTop({5, 6, 7});
    image->SetOffsetRightButtom({-8, -9, 0});
    // Each setter marks the graphic dirty once, so that the changed corner gets into the next
    // mesh.
    EXPECT_EQ(image->dirtyCount(), dirty + 4);
    EXPECT_EQ(image->GetOffsetVector(2), (engine::Vector3{5, 6, 7}));
    // An index beyond the four corners gives the right-bottom offset.
    EXPECT_EQ(image->GetOffsetVector(9), (engine::Vector3{-8, -9, 0}));
    engine::VertexHelper vh = engine::GraphicMesh::Build(*image);
    ASSERT_EQ(vh.currentVertCount(), 4);
    // Each offset is added to the plain corner, z included: top-left (0, 100) plus (3, 4) gives
    // (3, 104). The vertices start at the top left, unlike the setter calls above.
    EXPECT_EQ(vh.vertices()[0].position, (engine::Vector3{3, 104, 0}));    // top-left
    EXPECT_EQ(vh.vertices()[1].position, (engine::Vector3{205, 106, 7}));  // top-right
    EXPECT_EQ(vh.vertices()[2].position, (engine::Vector3{192, -9, 0}));   // bottom-right
    EXPECT_EQ(vh.vertices()[3].position, (engine::Vector3{1, 2, 0}));      // bottom-left
}

TEST_F(WidgetTest, AModeToggleWidensAndPunchesWhenSelectedAndShrinksWhenNot) {
    auto* go = Rect("Mode", 0, 0, 300, 80);
    go->SetActive(false);
    auto* toggle = go->AddComponent<engine::Toggle>();
    auto* element = go->AddComponent<engine::LayoutElement>();
    auto* mode = go->AddComponent<Game::UI_ModeItemToggle>();
    mode->toggle.Reset(toggle);
    mode->layoutElement.Reset(element);
    mode->rect.Reset(engine::RectTransform::Of(go));
    go->SetActive(true);
    toggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(element->preferredWidth(), 400);
    ASSERT_TRUE(mode->clickAnim.IsActive());
    mode->clickAnim.Goto(0.125f);  // the first swing: 0.1 x 7/8
    EXPECT_NEAR(go->transform()->localScale().x, 1.0875f, 1e-4f);
    // 25 frames of 0.05 s are 1.25 s, enough for the punch to run out and leave the scale at 1.
    E().StepFrames(25, 0.05f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-5f);
    ASSERT_TRUE(mode->clickAnim.IsActive());  // kept for the next selection
    // Deselecting applies the scale of 0.9 and the narrower width at once, with no frame stepped
    // in between.
    toggle->SetIsOn(false);
    EXPECT_FLOAT_EQ(go->transform()->localScale().y, 0.9f);
    EXPECT_FLOAT_EQ(element->preferredWidth(), 300);
    // A copy of the handle to compare with: the next selection must restart this same tween.
    const auto anim = mode->clickAnim;
    toggle->SetIsOn(true);
    EXPECT_TRUE(mode->clickAnim == anim);  // restarted, not made again
    EXPECT_TRUE(mode->clickAnim.IsPlaying());
}

TEST_F(WidgetTest, TheWelcomeBackgroundPlaysShapeOffOnEnteringTheStoreAndShapeOnOnLeavingIt) {
    auto* go = Rect("WelcomeBG", 0, 0, 10, 10);
    auto* animation = go->AddComponent<engine::Animation>();
    animation->m_Clips = {{"ShapeOn", 0.5f}, {"ShapeOff", 0.5f}};
    auto* bg = go->AddComponent<Game::UI_WelcomeBG>();
    bg->_animation.Reset(animation);
    struct Step {
        const char* page;
        const char* plays;  // "" for none
    };
    // The order matters, since each step depends on the page before it: Skin after SongList_Full
    // and the second Store cross no store boundary, so they play nothing.
    for (const Step& s :
         {Step{"SongList_Full", "ShapeOn"}, Step{"Skin", ""}, Step{"Store", "ShapeOff"},
          Step{"Store", ""}, Step{"Workshop", "ShapeOn"}}) {
        // Clears the previous step's clip, so an empty name below means that this page started
        // none.
        animation->Stop();
        bg->OnPageChanged(s.page);
        EXPECT_EQ(animation->playingClip(), s.plays) << s.page;
        // True exactly while the latest page is the Store, the page whose clip is ShapeOff.
        EXPECT_EQ(bg->isShapeOnLast, std::string(s.page) == "Store") << s.page;
    }
}

using WidgetRegistration = game_test::GameTest;

// The lookup gives null for an unknown name. The list is kept by hand, so a new widget is covered
// only once its name is added here.
TEST_F(WidgetRegistration, EveryWidgetIsRegisteredByItsName) {
    for (const char* name :
         {"LocalizeStringCombine", "UI_TabControl", "UI_Toggle", "UI_SwitchToggle",
          "UI_BtnVisualControl", "UI_BtnVisualControlPalette", "UI_React", "UI_TextShadow",
          "UI_Marquee", "UI_SkewedImage", "UI_SkewedRawImage", "UI_ModeItemToggle", "UI_WelcomeBG",
          "AutoFontMatCorrector"}) {
        EXPECT_NE(engine::TypeRegistry::Global().FindByName(name), nullptr) << name;
    }
}

}  // namespace
