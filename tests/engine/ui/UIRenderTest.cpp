/*
 * Checks the drawing side of the UI from small values up to whole objects: colour bytes, quads and
 * triangle streams, meshes built from a graphic with an effect, rich text, event dispatch and
 * camera mapping. The value tests need no engine; the others run on a fixture that resets the UI
 * state and opens a scene. Many expectations are exact vertex indices and byte values, so changing
 * the order in which vertices are emitted breaks them even if the picture looks the same.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Color32.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicMesh.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/VertexHelper.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

// The UI state is reached through a free function, not held by the fixture, so it is reset before
// the scene is made and again on destruction; otherwise one test's leftovers could reach the next.
class UIRenderTest : public EngineTest {
  protected:
    UIRenderTest() {
        ResetUIState();
        scene = E().CreateScene("S");
    }
    ~UIRenderTest() override { ResetUIState(); }
    Scene* scene = nullptr;
};

TEST(Color32Test, ChannelsAreClampedScaledAndRoundedHalfToEven) {
    struct Case {
        float in;
        int out;
    };
    // 0.5 * 255 = 127.5 -> 128 (even); 2.5 / 255 -> 2 (even); 3.5 / 255 -> 4.
    const Case cases[] = {{0.0f, 0},   {1.0f, 255},        {1.7f, 255},        {-0.2f, 0},
                          {0.5f, 128}, {2.5f / 255.0f, 2}, {3.5f / 255.0f, 4}, {0.2f, 51}};
    // Values outside 0 to 1 are clamped before they become bytes: 1.7 gives 255 and -0.2 gives 0,
    // with no wrap-around.
    for (const auto& c : cases)
        EXPECT_EQ(Color32::FromColor(Color{c.in, 0, 0, 1}).r, c.out) << c.in;
    // The reverse of the 0.2 case above: 51 / 255 comes back as 0.2.
    EXPECT_EQ(Color32(255, 0, 51, 255).ToColor(), (Color{1, 0, 0.2f, 1}));
}

TEST(VertexHelperTest, QuadTriangleListStartsTopLeftAndEndsBottomRight) {
    VertexHelper vh;
    std::array<UIVertex, 4> q;
    // Each corner carries its own index as x, so the position read from the stream tells which
    // corner it came from.
    for (int i = 0; i < 4; ++i) q[static_cast<size_t>(i)].position = {static_cast<float>(i), 0, 0};
    vh.AddUIVertexQuad(q);
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    // Four corners become two triangles of three vertices each. Only the first and last entries
    // are pinned: corner 0 and corner 2.
    ASSERT_EQ(stream.size(), 6u);
    EXPECT_EQ(stream.front().position.x, 0);
    EXPECT_EQ(stream.back().position.x, 2);
    UIVertex v;
    vh.PopulateUIVertex(v, 7);  // out of range: left as it was
    EXPECT_EQ(v.position.x, 0);
}

TEST_F(UIRenderTest, ShadowDrawsATintedMovedCopyUnderTheGraphic) {
    auto* go = RectTransform::CreateUIObject("I", nullptr);
    auto* image = go->AddComponent<Image>();
    auto* shadow = go->AddComponent<Shadow>();
    // Taken after both components are added, because setup may already have marked the vertices
    // dirty; only the increase caused by the colour change counts.
    int dirty = image->verticesDirtyCount();
    shadow->SetEffectColor({1, 0, 0, 0.5f});
    EXPECT_EQ(image->verticesDirtyCount(), dirty + 1);
    auto mesh = GraphicMesh::Build(*image);
    // With the effect on, the mesh is a plain triangle list: 6 vertices for the shadow followed by
    // 6 for the image. The shadow comes first so that it is drawn underneath.
    ASSERT_EQ(mesh.currentVertCount(), 12);
    // The effect's alpha of 0.5 becomes 127.5 and rounds to the even 128.
    EXPECT_EQ(mesh.vertices()[0].color, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(mesh.vertices()[0].position, (Vector3{-49, 49, 0}));
    EXPECT_EQ(mesh.vertices()[6].color, (Color32{255, 255, 255, 255}));
    shadow->SetEnabled(false);
    // Without an active effect the quad keeps its 4 shared corners instead of being expanded to 6
    // vertices.
    EXPECT_EQ(GraphicMesh::Build(*image).currentVertCount(), 4);
}

TEST_F(UIRenderTest, RichTextKeepsUnknownTagsAsTextAndReadsColoursAndUtf8) {
    auto* go = RectTransform::CreateUIObject("L", nullptr);
    auto* label = go->AddComponent<RichTextLabel>();
    // The label's alpha scales the alpha of each colour tag, which is what the values 128 and 64
    // below rely on.
    label->SetColor({1, 1, 1, 0.5f});
    // <b> is one of the label's own tags (shown as nothing); <q> is no tag it knows.
    label->SetText("<q><b>\xC3\xA9<color=#00FF00>g</color><color=#0000FF80>b");
    auto& info = label->textInfo();
    // "<q>" stays as three characters, then é, g, b.
    ASSERT_EQ(info.characterCount, 6);
    EXPECT_EQ(info.characterInfo[0].character, U'<');
    EXPECT_EQ(info.characterInfo[3].character, U'\u00E9');
    // Characters are found through vertexIndex, which leads to their vertices in the mesh. Here
    // index 4 is g: its tag gives no alpha, so it is opaque and ends at the label's own 128.
    EXPECT_EQ(info.meshInfo[0].colors32[static_cast<size_t>(info.characterInfo[4].vertexIndex)],
              (Color32{0, 255, 0, 128}));
    // The tag's alpha 80 is hexadecimal for 128, and half of that is 64.
    EXPECT_EQ(info.meshInfo[0].colors32[static_cast<size_t>(info.characterInfo[5].vertexIndex)],
              (Color32{0, 0, 255, 64}));
    EXPECT_EQ(info.meshInfo[0].colors32[0], (Color32{255, 255, 255, 128}));
}

TEST_F(UIRenderTest, RichTextKeepsWrittenColoursUntilItsTextChanges) {
    auto* go = RectTransform::CreateUIObject("L", nullptr);
    auto* label = go->AddComponent<RichTextLabel>();
    label->SetText("ab");
    // textInfo() gives access to the label's own mesh data, so a colour written here is still
    // there on the next call as long as the text has not changed.
    label->textInfo().meshInfo[0].colors32[0] = Color32{1, 2, 3, 4};
    EXPECT_EQ(label->textInfo().meshInfo[0].colors32[0], (Color32{1, 2, 3, 4}));
    // New text rebuilds the mesh, which drops the written colour and returns to the label's white.
    label->SetText("abc");
    EXPECT_EQ(label->textInfo().meshInfo[0].colors32[0], (Color32{255, 255, 255, 255}));
    label->UpdateVertexData();
    // Neither the reads nor the text changes above count as an upload; only the explicit
    // UpdateVertexData call does.
    EXPECT_EQ(label->vertexUploadCount(), 1);
}

TEST_F(UIRenderTest, UnderlinesSplitAtLineBreaks) {
    auto* go = RectTransform::CreateUIObject("L", nullptr);
    auto* label = go->AddComponent<RichTextLabel>();
    label->SetText("<u>ab\ncd</u>");
    auto& info = label->textInfo();
    ASSERT_EQ(info.characterCount, 5);
    int first = info.characterInfo[0].underlineVertexIndex;
    int second = info.characterInfo[3].underlineVertexIndex;
    // The line break has a quad too: 5 characters times 4 vertices puts the first underline at 20.
    EXPECT_EQ(first, 20);  // after the five character quads
    // One underline takes 12 vertices, so the second line's starts at 20 + 12 = 32 and the total
    // below is 32 + 12 = 44.
    EXPECT_EQ(second, 32);
    EXPECT_EQ(info.characterInfo[1].underlineVertexIndex, first);
    EXPECT_EQ(info.characterInfo[2].underlineVertexIndex, 0);  // the line break itself
    EXPECT_EQ(info.meshInfo[0].colors32.size(), 44u);
}

// Records what it receives. It implements both handler interfaces, so one component type serves
// the dispatch test and the canvas group test.
class Receiver : public Behaviour, public IPointerDownHandler, public ICanvasGroupChangedHandler {
  public:
    void OnPointerDown(PointerEventData& d) override { presses.push_back(d.position); }
    void OnCanvasGroupChanged() override { ++groupChanges; }
    std::vector<Vector2> presses;
    int groupChanges = 0;
};

TEST_F(UIRenderTest, EventsReachOnlyActiveEnabledHandlers) {
    auto* go = GameObject::Create("A", scene);
    auto* a = go->AddComponent<Receiver>();
    auto* b = go->AddComponent<Receiver>();
    b->SetEnabled(false);
    PointerEventData d;
    d.position = {3, 4};
    // The returned number counts the handlers that were called: two components implement the
    // interface, but the disabled one is skipped.
    EXPECT_EQ(ExecuteEvents::Execute<IPointerDownHandler>(
                  go, [&](IPointerDownHandler& h) { h.OnPointerDown(d); }),
              1);
    EXPECT_EQ(a->presses.size(), 1u);
    EXPECT_TRUE(b->presses.empty());
    // Deactivating the object silences the component that is still enabled, so the count falls to
    // 0.
    go->SetActive(false);
    EXPECT_EQ(ExecuteEvents::Execute<IPointerDownHandler>(
                  go, [&](IPointerDownHandler& h) { h.OnPointerDown(d); }),
              0);
}

TEST_F(UIRenderTest, CanvasGroupChangesReachTheWholeActiveSubtree) {
    auto* root = GameObject::Create("R", scene);
    auto* child = GameObject::CreateChild("C", root);
    auto* off = GameObject::CreateChild("Off", root);
    auto* r = root->AddComponent<Receiver>();
    auto* c = child->AddComponent<Receiver>();
    auto* o = off->AddComponent<Receiver>();
    off->SetActive(false);
    // The object passed in is notified along with its descendants, while the inactive branch is
    // left out.
    ExecuteEvents::NotifyCanvasGroupChanged(root);
    EXPECT_EQ(r->groupChanges, 1);
    EXPECT_EQ(c->groupChanges, 1);
    EXPECT_EQ(o->groupChanges, 0);
}

TEST_F(UIRenderTest, CameraMapsTheScreenCentreToItsPosition) {
    Screen::SetResolution(1000, 500);
    auto* go = GameObject::Create("Cam", scene);
    go->transform()->SetPosition({10, 20, -5});
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(5);  // 10 world units over 500 pixels
    EXPECT_TRUE(ApproxEqual(cam->ScreenToWorldPoint({500, 250}), Vector3{10, 20, -5}));
    // 500 pixels for 10 units is 50 pixels per unit, so 100 pixels right of the centre is 2 units:
    // 10 + 2 = 12. The resulting z is the camera's own.
    EXPECT_TRUE(ApproxEqual(cam->ScreenToWorldPoint({600, 250}), Vector3{12, 20, -5}));
    // The way back: 2 units right is 500 + 100 = 600, and 1 unit down is 250 - 50 = 200. The
    // point's z has no effect on the result.
    EXPECT_TRUE(ApproxEqual(cam->WorldToScreenPoint({12, 19, 0}), Vector2{600, 200}));
    // The main camera is found by its tag, so a camera without the tag does not count even when it
    // is the only one.
    EXPECT_EQ(Camera::main(), nullptr);
    go->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), cam);
}

}  // namespace
