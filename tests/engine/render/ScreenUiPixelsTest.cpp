// The UI as a player sees it in a drawn frame: over the cameras' picture, in canvas order, and a
// tap at the drawn button pressing it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UITypes.h"
#include "support/RenderFixture.h"

namespace {

using namespace engine;

// Allows three steps of an 8-bit channel: 0.1 is 25.5 steps, for instance, and cannot be stored
// exactly. Alpha is not compared.
bool Near(const Color& a, const Color& b, float eps = 3.0f / 255.0f) {
    return std::abs(a.r - b.r) <= eps && std::abs(a.g - b.g) <= eps && std::abs(a.b - b.b) <= eps;
}

// Gives the tests a scene with one camera that paints the sky colour, so a pixel the UI left alone
// can be told from one it covered. The static helpers add canvases and images to it.
class ScreenUiPixelsTest : public testing_support::RenderTest {
  protected:
    // UI state and input are static and would carry over from an earlier test, so both are reset
    // before the scene is made. The colours declared below are already set here, since members are
    // initialised before the constructor's body runs.
    ScreenUiPixelsTest() {
        ResetUIState();
        Input::Reset();
        E().CreateScene("Screen");
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->backgroundColor = kSky;
    }
    ~ScreenUiPixelsTest() override {
        // The engine goes first, so the scene is torn down before the UI state is reset under it.
        eng.reset();
        ResetUIState();
        Input::Reset();
    }
    static GameObject* MakeCanvas(const char* name, int order) {
        auto* go = RectTransform::CreateUIObject(name, nullptr);
        go->AddComponent<Canvas>()->SetSortingOrder(order);
        // Lets taps find the graphics of this canvas; drawing alone does not need it.
        go->AddComponent<GraphicRaycaster>();
        return go;
    }
    // An image anchored at its parent's top-right corner, `size` pixels square.
    static Image* TopRightImage(GameObject* canvas, float size, Color color) {
        auto* go = RectTransform::CreateUIObject("Corner", canvas);
        auto* r = RectTransform::Of(go);
        // Both anchors and the pivot are the top-right corner. With the anchors on one point the
        // size delta is the size itself, and position zero lays corner on corner whatever the
        // parent's size.
        r->SetAnchorMin({1, 1});
        r->SetAnchorMax({1, 1});
        r->SetPivot({1, 1});
        r->SetSizeDelta({size, size});
        r->SetAnchoredPosition({0, 0});
        auto* image = go->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    static Image* PixelImage(GameObject* canvas, Rect at, Color color) {
        auto* go = RectTransform::CreateUIObject("Image", canvas);
        auto* r = RectTransform::Of(go);
        // Anchors and pivot at the bottom left make the rect plain screen pixels, with y counted
        // upwards.
        r->SetAnchorMin({0, 0});
        r->SetAnchorMax({0, 0});
        r->SetPivot({0, 0});
        r->SetSizeDelta({at.width, at.height});
        r->SetAnchoredPosition({at.x, at.y});
        auto* image = go->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }

    const Color kSky{0.1f, 0.2f, 0.4f, 1};
    const Color kRed{1, 0, 0, 1};
    const Color kGreen{0, 1, 0, 1};
};

TEST_F(ScreenUiPixelsTest, AnImageAnchoredAtTheTopRightIsDrawnThereOverTheCamerasPictureAtAnySize) {
    auto* canvas = MakeCanvas("Canvas", 0);
    TopRightImage(canvas, 20, kRed);
    // The second size is set on the same canvas and image, so the layout has to follow a change of
    // resolution.
    for (auto [w, h] : {std::pair{120, 200}, {60, 100}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen::SetResolution(w, h);
        DrawFrame();
        // At 120 x 200 the image covers x 100 to 119 and y 180 to 199. The two red probes are its
        // opposite corners; the next two lie one pixel outside its left and bottom edges, at x 99
        // and y 179.
        EXPECT_TRUE(Near(ScreenPixels::GetPixel(w - 1, h - 1), kRed));
        EXPECT_TRUE(Near(ScreenPixels::GetPixel(w - 20, h - 20), kRed));
        EXPECT_TRUE(Near(ScreenPixels::GetPixel(w - 21, h - 10), kSky));
        EXPECT_TRUE(Near(ScreenPixels::GetPixel(w - 10, h - 21), kSky));
        EXPECT_TRUE(Near(ScreenPixels::GetPixel(w / 2, h / 2), kSky));
    }
}

// A raw image naming a render texture shows what the cameras drew into it, the right way up:
// here green below and red above (two cameras, the second clearing only the top half).
TEST_F(ScreenUiPixelsTest, ARawImageNamingARenderTextureShowsWhatItsCamerasDrew) {
    Screen::SetResolution(64, 48);
    auto target = std::make_shared<RenderTexture>(16, 16, 24);
    // The raw image finds its texture by this name, so it must be registered before the frame is
    // drawn.
    Resources::Register("Tests/Target", target);
    for (auto [depth, colour, top] : {std::tuple{-2.0f, kGreen, false}, {-1.0f, kRed, true}}) {
        auto* cam = GameObject::Create("Into target")->AddComponent<Camera>();
        // The lower depth draws first. In the other order the green camera, which clears the whole
        // target, would wipe out the red half.
        cam->depth = depth;
        // No layer is drawn, so the camera adds only its background.
        cam->cullingMask = 0;
        cam->backgroundColor = colour;
        cam->targetTexture = target;
        if (top) cam->rect = {0.0f, 0.5f, 1.0f, 0.5f};
    }
    auto* canvas = MakeCanvas("Canvas", 0);
    auto* go = RectTransform::CreateUIObject("Raw", canvas);
    auto* r = RectTransform::Of(go);
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({0, 0});
    r->SetPivot({0, 0});
    r->SetSizeDelta({20, 20});
    r->SetAnchoredPosition({10, 10});
    go->AddComponent<RawImage>()->SetTexture("Tests/Target");
    DrawFrame();
    // The image covers 10 to 29 both ways, with the target's middle at y 20. Row 13 is in its
    // lower half and row 26 in its upper; a flipped picture would swap the colours.
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(20, 13), kGreen));
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(20, 26), kRed));
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(5, 5), kSky));
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(35, 20), kSky));
    // The registered texture would otherwise stay in the static registry after this test.
    Resources::Clear();
}

TEST_F(ScreenUiPixelsTest, TheCanvasOfTheHigherSortingOrderIsDrawnOnTop) {
    Screen::SetResolution(64, 48);
    auto* first = MakeCanvas("First", 0);
    auto* second = MakeCanvas("Second", 0);
    // Red covers x 10 to 39 and green x 20 to 49 in the same rows, so they overlap from 20 to 39.
    // The probes at 30, 12 and 45 hit the overlap, red alone and green alone.
    PixelImage(first, {10, 10, 30, 20}, kRed);
    PixelImage(second, {20, 10, 30, 20}, kGreen);
    // The second canvas has order 2 in both rounds. With the first at 0 green wins the overlap,
    // and at 5 red does, so creation order cannot explain both results.
    for (auto [firstOrder, overlap] : {std::pair{0, kGreen}, {5, kRed}}) {
        first->GetComponent<Canvas>()->SetSortingOrder(firstOrder);
        second->GetComponent<Canvas>()->SetSortingOrder(2);
        DrawFrame();
        EXPECT_TRUE(Near(ScreenPixels::GetPixel(30, 20), overlap)) << "first at " << firstOrder;
        EXPECT_TRUE(Near(ScreenPixels::GetPixel(12, 20), kRed));
        EXPECT_TRUE(Near(ScreenPixels::GetPixel(45, 20), kGreen));
    }
}

TEST_F(ScreenUiPixelsTest, ATapWhereTheButtonIsDrawnPressesItAndATapBesideItDoesNot) {
    Screen::SetResolution(64, 48);
    auto* events = GameObject::Create("EventSystem");
    events->AddComponent<EventSystem>();
    events->AddComponent<StandaloneInputModule>();
    auto* canvas = MakeCanvas("Canvas", 0);
    auto* image = PixelImage(canvas, {8, 8, 16, 12}, kGreen);
    auto* button = image->gameObject()->AddComponent<Button>();
    int presses = 0;
    button->onClick().AddListener([&] { ++presses; });
    // A frame has to be drawn before the search below, which reads the screen's pixels.
    DrawFrame();
    // Find the button on the screen as a player would: by its colour.
    Vector2 drawn{-1, -1};
    // The scan goes up from the bottom left and both loops stop at the first match, as drawn.x is
    // no longer negative. The button starts at (8, 8), so the tap goes to (10, 10), clear of the
    // edge.
    for (int y = 0; y < 48 && drawn.x < 0; ++y)
        for (int x = 0; x < 64 && drawn.x < 0; ++x)
            if (Near(ScreenPixels::GetPixel(x, y), kGreen)) drawn = {x + 2.0f, y + 2.0f};
    ASSERT_GE(drawn.x, 0) << "the button is not on the screen";
    auto tap = [&](Vector2 at) {
        // Press and release fall in separate steps, so the UI sees the finger down in one frame
        // and lifted in the next.
        Input::TouchDown(0, at);
        E().Step(1.0f / 60.0f);
        Input::TouchUp(0);
        E().Step(1.0f / 60.0f);
    };
    // Tried first, so the count of 1 at the end can only come from the tap on the button.
    tap({40, 30});
    EXPECT_EQ(presses, 0);
    tap(drawn);
    EXPECT_EQ(presses, 1);
}

}  // namespace
