#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ProgressBarFixture.h"
#include "ScreenInk.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "support/RenderFixture.h"
#include "utility/components/palette/SelectablePalette.h"

namespace game_test {
namespace {

// The battle page's progress bar drawn at 1080 x 1920.
class ProgressBarPictureTest : public ProgressBarTest {
  protected:
    ProgressBarPictureTest() { testing_support::ResetRendering(); }
    ~ProgressBarPictureTest() override { testing_support::ResetRendering(); }
    void SetUp() override {
        ProgressBarTest::SetUp();
        if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
    }
    void DrawFrame() { testing_support::DrawScreenFrame(E()); }
    static float Distance(const engine::Color& a, const engine::Color& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    // The colour of an image in the content, as drawn over an opaque ground.
    static engine::Color ColourOf(const engine::GameObject* o) {
        auto* g = o ? o->GetComponent<engine::Graphic>() : nullptr;
        return g ? g->color() : engine::Color{-1, -1, -1, 1};
    }
    // A point on a node's dot, off its centre (where the passed look draws its check).
    static engine::Rect DotOf(engine::GameObject* node) { return ScreenRect(*node->Find("Dot")); }
};

// After a battle run the result page shows the bar, small, beside the song's cover: its passed
// dots are drawn there in their passed colour, clear of the cover and the score.
TEST_F(ProgressBarPictureTest, TheResultPageShowsTheBarBesideTheCoverAfterABattle) {
    SetProgress(Type::A, 2);
    run.IsLastPlayBattle = true;
    NewResult(10, 0.9f, 1000, false);
    ShowResult();
    Settle();
    DrawFrame();
    testing_support::SaveScreen("battle-bar-result");
    const auto nodes = Nodes();
    ASSERT_EQ(nodes.size(), 5u);
    const engine::Color passed = ColourOf(nodes[0]->Find("Dot/Passed"));
    const auto dot = DotOf(nodes[0]);
    EXPECT_LT(Distance(PixelAt(dot.x + dot.width * 0.15f, dot.y + dot.height * 0.5f), passed),
              0.08f);
    // The bar and its title band (wider than the bar) keep off the page's cover and score.
    for (auto* barPart :
         {progressBar->gameObject(), progressBar->gameObject()->Find("Song/Marquee")}) {
        const auto bar = ScreenRect(*barPart);
        for (const char* part : {"SongCover", "Score"}) {
            SCOPED_TRACE(part);
            auto* o = ui.Find("Result", "Result", part);
            ASSERT_NE(o, nullptr);
            const auto r = ScreenRect(*o);
            const bool apart =
                r.xMax() <= bar.x || bar.xMax() <= r.x || r.yMax() <= bar.y || bar.yMax() <= r.y;
            EXPECT_TRUE(apart);
        }
    }
    // The pack-list hint points at the battle page's pack panel, which is not here.
    EXPECT_FALSE(progressBar->clickPackTutorialObject->activeInHierarchy());
}

// One drawing of the bar: the battle progress of the group, the shot's name, and whether the
// button is in the battle colours (else the pack-list ones).
struct BarShot {
    int progress;
    const char* shot;
    bool battlePalette;
};

class ProgressBarShotTest : public ProgressBarPictureTest,
                            public ::testing::WithParamInterface<BarShot> {};

// The passed dots in their passed colour and the others in the plain one, passed connectors
// filled, the marker drawn over the next node, and the start button in its palette's colours.
TEST_P(ProgressBarShotTest, ThePassedNodesTheNextMarkerAndTheButtonColoursAreDrawn) {
    const BarShot c = GetParam();
    SetProgress(Type::A, c.progress);
    GoToBattle();
    Settle();
    DrawFrame();
    testing_support::SaveScreen(c.shot);
    const auto nodes = Nodes();
    ASSERT_EQ(nodes.size(), 5u);
    const engine::Color passed = ColourOf(nodes[0]->Find("Dot/Passed"));
    const engine::Color plain = ColourOf(nodes[0]->Find("Dot"));
    ASSERT_GT(Distance(passed, plain), 0.3f) << "the two looks must tell apart";
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto dot = DotOf(nodes[static_cast<size_t>(i)]);
        const auto got = PixelAt(dot.x + dot.width * 0.15f, dot.y + dot.height * 0.5f);
        EXPECT_LT(Distance(got, i < c.progress ? passed : plain), 0.08f);
        if (i == 4) continue;  // the last node has no connector
        // A passed connector is drawn in its fill colour past its middle.
        auto* slider = nodes[static_cast<size_t>(i)]->Find("Slider");
        const auto fill = ColourOf(slider->Find("Fill"));
        const auto s = ScreenRect(*slider);
        const auto mid = PixelAt(s.x + s.width * 0.6f, s.y + s.height * 0.5f);
        if (i < c.progress)
            EXPECT_LT(Distance(mid, fill), 0.08f);
        else
            EXPECT_GT(Distance(mid, fill), 0.3f);
    }
    if (c.progress < 5) {
        auto* tri = nodes[static_cast<size_t>(c.progress)]->Find("Tri");
        const auto t = ScreenRect(*tri);
        EXPECT_LT(Distance(PixelAt(t.x + t.width * 0.5f, t.y + t.height * 0.5f), ColourOf(tri)),
                  0.08f);
    }
    // The button's gradient runs from the palette's first colour at one edge to its second at
    // the other.
    const auto& palette =
        c.battlePalette ? progressBar->btn_battle_palette : progressBar->btn_battle_select_pack;
    const auto& other =
        c.battlePalette ? progressBar->btn_battle_select_pack : progressBar->btn_battle_palette;
    const auto b = ScreenRect(*progressBar->startBattleBtn->gameObject());
    const auto top = PixelAt(b.x + b.width * 0.05f, b.y + b.height * 0.95f);
    const auto bottom = PixelAt(b.x + b.width * 0.05f, b.y + b.height * 0.05f);
    EXPECT_LT(
        std::min(Distance(top, palette->normalColorV1), Distance(bottom, palette->normalColorV1)),
        0.15f);
    EXPECT_LT(
        std::min(Distance(top, palette->normalColorV2), Distance(bottom, palette->normalColorV2)),
        0.15f);
    EXPECT_GT(Distance(top, other->normalColorV1) + Distance(bottom, other->normalColorV1), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Shots, ProgressBarShotTest,
                         ::testing::Values(BarShot{2, "battle-bar-progress-2", true},
                                           BarShot{5, "battle-bar-complete", false}),
                         [](const ::testing::TestParamInfo<BarShot>& info) {
                             return "Progress" + std::to_string(info.param.progress);
                         });

}  // namespace
}  // namespace game_test
