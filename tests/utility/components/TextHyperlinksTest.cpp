/*
 * Drives a label holding two links with a simulated touch and checks link colours, reported clicks
 * and the camera used for hit tests. Build() makes the canvas, the label and the component;
 * PointTo() sets the touch, which hovering picks up in the next Frame(), while Down() and Up()
 * send the pointer events straight to the label. Colours are read back from the label's mesh, not
 * from the component. The click callback and the URL handler are static, so the fixture resets
 * them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/UrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "utility/UIFixture.h"
#include "utility/components/TextHyperlinks.h"

namespace {

using namespace QuillbeamGames;
using engine::Color32;
using engine::Vector2;
using testing_support::UITest;

const Color32 kText{255, 255, 255, 255};

// Characters: "Go " 0-2, "here" 3-6 (link 0, underlined), " or " 7-10, "there" 11-15 (link 1).
const char* kMarkup =
    "Go <link=\"https://a.example\"><u>here</u></link> or <link=\"b\">there</link>";

class TextHyperlinksTest : public UITest {
  protected:
    TextHyperlinksTest() {
        TextHyperlinks::ResetForTests();
        engine::UrlOpener::SetHandler([this](const std::string& url) { opened.push_back(url); });
    }
    // The static hooks capture this fixture, so they are reset here, before clicks and opened are
    // destroyed.
    ~TextHyperlinksTest() override {
        TextHyperlinks::ResetForTests();
        engine::UrlOpener::Reset();
    }

    void Build(bool installCallback = true) {
        // Has to happen before the component is added: a callback found at the first wake is kept,
        // while an empty one is replaced by one that opens the id as a URL.
        if (installCallback)
            TextHyperlinks::OnUrlClick = [this](const std::string& id) { clicks.push_back(id); };
        auto* canvasGo = UIObject("Canvas");
        canvas = canvasGo->AddComponent<engine::Canvas>();
        labelGo = UIObject("Label", canvasGo);
        // The overlay canvas covers the 1080 x 1920 screen in pixels: the label's pivot, at the
        // centre anchor moved by (-40, -460), is at (500, 500).
        engine::RectTransform::Of(labelGo)->SetAnchoredPosition({-40, -460});
        label = labelGo->AddComponent<engine::RichTextLabel>();
        label->m_fontSize = 10;  // cells 6 x 10; the 100 x 100 rectangle's top-left is (-50, 50)
        label->SetText(kMarkup);
        links = labelGo->AddComponent<TextHyperlinks>();
    }
    // Centre of character i's cell on the first line. The rectangle's left edge is 500 - 50 = 450
    // and its top is 550, so character 4 gives x = 450 + 24 + 3 = 477 and y = 545.
    static Vector2 OverChar(int i) { return {500.0f - 50 + 6 * i + 3, 500.0f + 45}; }
    // Outside the label, which spans 450 to 550 on both axes.
    static constexpr Vector2 kNowhere{10, 10};

    // Puts finger 0 down on the first call and moves the same finger afterwards, so there is a
    // single touch throughout. It changes the input alone; the component reacts in a later Frame()
    // or event.
    void PointTo(Vector2 p) {
        if (engine::Input::touchCount() == 0) {
            engine::Input::TouchDown(0, p);
        } else {
            engine::Input::TouchMove(0, p);
        }
    }
    void Frame() { E().Step(1.0f / 60.0f); }
    // The event data stays as constructed, without a position, so the pressed link has to come
    // from the touch set with PointTo().
    void Down() {
        engine::PointerEventData d;
        engine::ExecuteEvents::Execute<engine::IPointerDownHandler>(
            labelGo, [&](engine::IPointerDownHandler& h) { h.OnPointerDown(d); });
    }
    void Up() {
        engine::PointerEventData d;
        engine::ExecuteEvents::Execute<engine::IPointerUpHandler>(
            labelGo, [&](engine::IPointerUpHandler& h) { h.OnPointerUp(d); });
    }
    // A character's four corner vertices lie in a row from vertexIndex, so corner runs from 0 to
    // 3.
    Color32 CharColor(int c, int corner = 0) const {
        auto& info = label->textInfo();
        return info.meshInfo[0].colors32[static_cast<size_t>(
            info.characterInfo[static_cast<size_t>(c)].vertexIndex + corner)];
    }
    // An underline takes 12 vertices, shared by the whole underlined run. Pass an underlined
    // character: for others the index is 0, and this would return the first vertices of the mesh
    // instead.
    std::vector<Color32> UnderlineColors(int c) const {
        auto& info = label->textInfo();
        int u = info.characterInfo[static_cast<size_t>(c)].underlineVertexIndex;
        auto& colors = info.meshInfo[0].colors32;
        return {colors.begin() + u, colors.begin() + u + 12};
    }
    // Checks the 4 characters with 4 corners each and the 12 underline vertices, so a partly
    // recoloured link fails too.
    void ExpectLink0(Color32 c) {
        for (int i = 3; i <= 6; ++i)
            for (int k = 0; k < 4; ++k) EXPECT_EQ(CharColor(i, k), c) << "char " << i;
        for (auto u : UnderlineColors(3)) EXPECT_EQ(u, c);
    }

    // Ids given to the installed callback, and URLs that reached the opener. A click should land
    // in one of the two.
    std::vector<std::string> clicks, opened;
    engine::GameObject* labelGo = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::RichTextLabel* label = nullptr;
    TextHyperlinks* links = nullptr;
};

// Pins the layout that the character indices in the other tests rely on. Characters 3 and 6
// sharing one underline index shows that the run has a single underline; 0 at character 11 stands
// for none.
TEST_F(TextHyperlinksTest, LabelLaysOutLinksAndOneUnderlinePerRun) {
    Build();
    auto& info = label->textInfo();
    ASSERT_EQ(info.linkInfo.size(), 2u);
    EXPECT_EQ(info.linkInfo[0].GetLinkID(), "https://a.example");
    EXPECT_EQ(info.linkInfo[0].linkTextfirstCharacterIndex, 3);
    EXPECT_EQ(info.linkInfo[0].linkTextLength, 4);
    EXPECT_EQ(info.linkInfo[1].linkTextfirstCharacterIndex, 11);
    EXPECT_EQ(info.linkInfo[1].linkTextLength, 5);
    EXPECT_EQ(info.characterCount, 16);
    EXPECT_GT(info.characterInfo[3].underlineVertexIndex, 0);
    EXPECT_EQ(info.characterInfo[6].underlineVertexIndex,
              info.characterInfo[3].underlineVertexIndex);
    EXPECT_EQ(info.characterInfo[11].underlineVertexIndex, 0);
    EXPECT_FALSE(info.characterInfo[2].isVisible);
    EXPECT_EQ(label->FindIntersectingLink(OverChar(4), nullptr), 0);
    EXPECT_EQ(label->FindIntersectingLink(OverChar(13), nullptr), 1);
    // Character 8 is the "o" of " or ", between the links, so no link is hit.
    EXPECT_EQ(label->FindIntersectingLink(OverChar(8), nullptr), -1);
}

TEST_F(TextHyperlinksTest, HoveringRecoloursTheLinkAndItsUnderlineAndLeavingPutsTheColoursBack) {
    Build();
    PointTo(OverChar(4));
    // Taken after the pointer moved but before the frame, so the difference counts just the
    // uploads made by the hover.
    int uploads = label->vertexUploadCount();
    Frame();
    EXPECT_EQ(links->hoveredLinkIndex, 0);
    ExpectLink0(links->hoveredColor);
    EXPECT_EQ(CharColor(11), kText);
    EXPECT_EQ(label->vertexUploadCount(), uploads + 1);
    // One entry per link character, 4 for "here", each with its corner colours from before the
    // recolouring.
    ASSERT_EQ(links->startColors.size(), 4u);
    EXPECT_EQ(links->startColors[0][0], kText);

    Frame();  // still over the same link: nothing more
    EXPECT_EQ(label->vertexUploadCount(), uploads + 1);

    PointTo(kNowhere);
    Frame();
    EXPECT_EQ(links->hoveredLinkIndex, -1);
    ExpectLink0(kText);
}

TEST_F(TextHyperlinksTest, MovingFromOneLinkToAnotherRestoresTheFirst) {
    Build();
    PointTo(OverChar(4));
    Frame();
    // Straight from link 0 to link 1 with no frame in between, so one update has to restore the
    // first link and colour the second.
    PointTo(OverChar(12));
    Frame();
    EXPECT_EQ(links->hoveredLinkIndex, 1);
    ExpectLink0(kText);
    EXPECT_EQ(CharColor(12), links->hoveredColor);
}

TEST_F(TextHyperlinksTest, PressAndReleaseOnOneLinkClicksOnceAndMarksItUsed) {
    Build();
    PointTo(OverChar(4));
    Frame();
    Down();
    EXPECT_EQ(links->pressedLinkIndex, 0);
    ExpectLink0(links->pressedColor);
    Up();
    EXPECT_EQ(clicks, (std::vector<std::string>{"https://a.example"}));
    EXPECT_EQ(links->pressedLinkIndex, -1);
    EXPECT_TRUE(links->usedLinks[0]);
    // The release itself paints the used colour; the frame that follows must not put the plain
    // hover colour over it.
    ExpectLink0(links->usedHoveredColor);
    Frame();
    ExpectLink0(links->usedHoveredColor);

    PointTo(kNowhere);
    Frame();
    // Once used, a link goes back to usedColor and no longer to the text's own colour.
    ExpectLink0(links->usedColor);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(opened.empty());
}

TEST_F(TextHyperlinksTest, AUsedLinkShowsItsUsedColoursWhenHoveredAndPressed) {
    Build();
    // Marks the link directly, since the map is empty until a click; this keeps the test free of a
    // press and release.
    links->usedLinks[0] = true;
    PointTo(OverChar(5));
    Frame();
    ExpectLink0(links->usedHoveredColor);
    Down();
    ExpectLink0(links->usedPressedColor);
}

TEST_F(TextHyperlinksTest, PressingWithoutHoverKeepsTheOriginalColoursToRestore) {
    Build();
    PointTo(OverChar(12));
    Down();  // no frame yet: the press comes first
    // The press has to do the hover step itself and save the colours before painting pressedColor.
    // Otherwise the pressed colour would be saved as the original and be "restored" later. "there"
    // has 5 characters, hence 5 entries.
    EXPECT_EQ(links->hoveredLinkIndex, 1);
    EXPECT_EQ(CharColor(12), links->pressedColor);
    ASSERT_EQ(links->startColors.size(), 5u);
    EXPECT_EQ(links->startColors[0][0], kText);
}

TEST_F(TextHyperlinksTest, ReleasingOverAnotherLinkOrNoLinkRaisesNothing) {
    Build();
    PointTo(OverChar(4));
    Frame();
    Down();
    // The touch moves with no frame before the release, so Up() has to look up the link under the
    // pointer again rather than trust the hovered index.
    PointTo(OverChar(12));
    Up();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(links->pressedLinkIndex, -1);
    // A cancelled click must not mark either link as used.
    EXPECT_TRUE(links->usedLinks.empty());

    PointTo(OverChar(12));
    Frame();
    Down();
    PointTo(kNowhere);
    Up();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(TextHyperlinksTest, WithoutAnInstalledCallbackLinksOpenAsUrls) {
    Build(false);
    // Nothing was installed, so the component has filled the static callback itself on waking.
    ASSERT_TRUE(static_cast<bool>(TextHyperlinks::OnUrlClick));
    PointTo(OverChar(4));
    Frame();
    Down();
    Up();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example"}));
}

TEST_F(TextHyperlinksTest, ACallbackInstalledBeforeTheFirstWakeStays) {
    Build(true);
    // With no touch there is no link to press, so this must pass without effect; the clicks below
    // hold just the later one.
    Down();  // the pointer is nowhere yet
    PointTo(OverChar(13));
    Frame();
    Down();
    Up();
    EXPECT_EQ(clicks, (std::vector<std::string>{"b"}));
    EXPECT_TRUE(opened.empty());
}

TEST_F(TextHyperlinksTest, CameraComesFromTheCanvasUnlessItIsAScreenOverlay) {
    auto* camGo = engine::GameObject::Create("Main", scene);
    // The tag is what lets this camera be found as the fallback when the canvas has none of its
    // own.
    camGo->SetTag("MainCamera");
    auto* mainCam = camGo->AddComponent<engine::Camera>();
    auto* ownGo = engine::GameObject::Create("Own", scene);
    auto* own = ownGo->AddComponent<engine::Camera>();
    Build();
    EXPECT_EQ(links->camera.Get(), nullptr);  // overlay canvas

    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    // The camera is chosen on enabling, so a change to the canvas shows after switching the
    // component off and on.
    links->SetEnabled(false);
    links->SetEnabled(true);
    EXPECT_EQ(links->camera.Get(), mainCam);  // no camera of its own

    canvas->SetWorldCamera(own);
    links->SetEnabled(false);
    links->SetEnabled(true);
    EXPECT_EQ(links->camera.Get(), own);
}

TEST_F(TextHyperlinksTest, HitTestThroughACameraUsesTheCameraView) {
    // Screen 1080 x 1920, camera at the origin with half-height 960: one world unit per pixel,
    // the screen centre at the world origin.
    auto* camGo = engine::GameObject::Create("Cam", scene);
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(960);
    Build();
    canvas->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    canvas->SetWorldCamera(cam);
    labelGo->transform()->SetPosition({500, 500, 0});  // a world canvas is placed by its transforms
    links->SetEnabled(false);
    links->SetEnabled(true);
    // Turns the label's world position into pixels by adding half the screen: (477, 545) becomes
    // (1017, 1505).
    Vector2 screen = OverChar(4) + Vector2{540, 960};
    PointTo(screen);
    EXPECT_EQ(links->GetLinkIndex(), 0);
}

TEST_F(TextHyperlinksTest, SetLinkColorOfAMissingLinkChangesNothing) {
    Build();
    // Index 7 is past the two links and -1 means no link; both must be accepted without touching
    // the mesh.
    EXPECT_TRUE(links->SetLinkColor(7, Color32{1, 2, 3, 4}).empty());
    links->ResetLinkColor(-1, {});
    EXPECT_EQ(CharColor(4), kText);
}

}  // namespace
