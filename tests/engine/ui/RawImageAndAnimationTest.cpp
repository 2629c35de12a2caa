/*
 * Checks what a canvas hands over for drawing and how an animation component keeps time. The
 * drawing tests place a graphic on a canvas, collect the batches and measure their vertices, so
 * they see the final positions, texture coordinates and texture. The animation test steps the
 * engine in fixed slices and asks which clip is running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UIScreenFixture.h"
#include "engine/Texture2D.h"
#include "engine/ui/Animation.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/VertexHelper.h"

namespace {

using namespace engine;
using ui_screen_test::AllVertices;
using ui_screen_test::Bounds;
using ui_screen_test::UIScreenTest;

TEST_F(UIScreenTest, ARawImageDrawsThePartOfItsTextureItNamesOverItsRectangle) {
    Screen::SetResolution(400, 300);
    auto* canvas = MakeCanvas("Canvas");
    auto* raw = MakePixelRect("Cover", canvas, 10, 20, 100, 50)->AddComponent<RawImage>();
    auto texture = std::make_shared<Texture2D>(8, 8);
    Resources::Register("Covers/Pack_01", texture);
    raw->SetTexture("Covers/Pack_01");
    // The rectangle is x, y, width, height in texture coordinates: starting at 0.5 with width 0.5,
    // u runs from 0.5 to 1.
    raw->m_UVRect = Rect(0.5f, 0, 0.5f, 1);
    auto batches = CanvasDrawer::Collect();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].texture, texture);
    const Rect r = Bounds(batches[0].vertices);
    EXPECT_FLOAT_EQ(r.x, 10);
    EXPECT_FLOAT_EQ(r.y, 20);
    EXPECT_FLOAT_EQ(r.width, 100);
    // The start values are the wrong way round on purpose, so the vertices pull the minimum down
    // and the maximum up.
    float u0 = 1, u1 = 0;
    for (const auto& v : batches[0].vertices) {
        u0 = std::min(u0, v.uv.x);
        u1 = std::max(u1, v.uv.x);
    }
    EXPECT_FLOAT_EQ(u0, 0.5f);
    EXPECT_FLOAT_EQ(u1, 1.0f);
    raw->SetTexture("Covers/Missing");
    batches = CanvasDrawer::Collect();
    // An unknown texture name still yields a batch, one with a null texture, so the graphic does
    // not vanish from the drawing.
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].texture, nullptr);
}

// A graphic that shapes its own mesh: every vertex moved right by 7.
class ShiftedImage : public Image {
  public:
    void OnPopulateMesh(VertexHelper& vh, const Rect& local) const override {
        // The base class has to fill the helper first, since the loop edits the vertices it finds
        // there.
        Image::OnPopulateMesh(vh, local);
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            UIVertex v;
            vh.PopulateUIVertex(v, i);
            v.position.x += 7;
            // v is a local copy, so the shift would be lost without writing it back.
            vh.SetUIVertex(v, i);
        }
    }
};

TEST_F(UIScreenTest, AGraphicsOwnMeshIsWhatTheCanvasDraws) {
    Screen::SetResolution(400, 300);
    auto* canvas = MakeCanvas("Canvas");
    MakePixelRect("Shifted", canvas, 10, 20, 100, 50)->AddComponent<ShiftedImage>();
    const Rect r = Bounds(AllVertices(CanvasDrawer::Collect()));
    EXPECT_FLOAT_EQ(r.x, 17);
    // The left edge moves from 10 to 17 while the width stays 100, which holds because all
    // vertices move by the same amount.
    EXPECT_FLOAT_EQ(r.width, 100);
}

TEST_F(UIScreenTest, AnAnimationPlaysOneClipForItsLengthAndStopsTheOthers) {
    auto* go = GameObject::Create("Background");
    auto* animation = go->AddComponent<Animation>();
    // At 0.05 per frame, 0.49 falls between the ninth frame (0.45) and the tenth (0.50), so
    // rounding in the summed time cannot change the frame on which the clip ends.
    animation->m_Clips = {{"ShapeOn", 0.49f}, {"ShapeOff", 1.0f}};
    EXPECT_TRUE(animation->Play("ShapeOff"));
    E().StepFrames(6, 0.05f);
    EXPECT_TRUE(animation->Play("ShapeOn"));
    // ShapeOff had run 0.3 of its 1.0, so it was stopped by the other clip and did not run out.
    EXPECT_FALSE(animation->IsPlaying("ShapeOff"));
    E().StepFrames(9, 0.05f);
    EXPECT_TRUE(animation->IsPlaying("ShapeOn"));
    E().StepFrames(1, 0.05f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FALSE(animation->Play("Spin"));
    EXPECT_EQ(log.sink->Count("no clip called \"Spin\""), 1u);
    // The counts stay at one start each: neither being cut short nor the failed request for Spin
    // changes them.
    EXPECT_EQ(animation->PlayCount("ShapeOn"), 1);
    EXPECT_EQ(animation->PlayCount("ShapeOff"), 1);
}

}  // namespace
