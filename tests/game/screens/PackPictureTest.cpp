/*
 * Draws the pack panel, the navigation dot, the unlock dialog and the pack list off the in-memory
 * library, then reads single pixels back to check colours and places. Each test follows one path:
 * add packs with flat covers, open the page, settle, draw a frame, and sample points worked out
 * from the screen rectangles of the live objects. A pixel belongs to the last frame drawn, so each
 * change of state needs a new DrawFrame before the next sample. Screen y grows upwards from the
 * bottom left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PackFixture.h"
#include "ScreenInk.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/screens/UI_CoverFlowItem.h"
#include "game/screens/UI_CoverFlowScrollView.h"
#include "game/screens/UI_ProgressBar.h"
#include "support/RenderFixture.h"

namespace game_test {
namespace {

// The pack panel of the battle page and the unlock dialog, drawn at 1080 x 1920.
class PackPictureTest : public PackScreensTest {
  protected:
    // Rendering state is reset before SetUp builds the scene and again after the test, so no test
    // draws with leftovers of another.
    PackPictureTest() { testing_support::ResetRendering(); }
    ~PackPictureTest() override { testing_support::ResetRendering(); }
    void SetUp() override {
        // The base is set up even when the test is then skipped, because GoogleTest still runs
        // TearDown after a skip and that needs the controller.
        PackScreensTest::SetUp();
        if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
        // Tapes that the content holds as pictures.
        library->tapeColorView = {Game::ScreenPictures::kTapeA, Game::ScreenPictures::kTapeB,
                                  Game::ScreenPictures::kTapeC, Game::ScreenPictures::kTapeA};
    }
    void DrawFrame() { testing_support::DrawScreenFrame(E()); }
    static engine::Color PixelAt(const engine::Vector2& p) {
        // The cast drops the fraction, so a point at 756.9 reads pixel 756.
        return engine::ScreenPixels::GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static engine::Vector2 Centre(const engine::Component& c) {
        const auto r = ScreenRect(*c.gameObject());
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // A tolerance of 0.03 is a little under 8 steps of 255. Alpha is not compared.
    static void ExpectNear(const engine::Color& got, const engine::Color& want) {
        EXPECT_NEAR(got.r, want.r, 0.03f);
        EXPECT_NEAR(got.g, want.g, 0.03f);
        EXPECT_NEAR(got.b, want.b, 0.03f);
    }
    // A point on the tape's body, left of its rolls.
    static engine::Vector2 TapeBody(const engine::Component& c) {
        const auto r = ScreenRect(*c.gameObject());
        return {r.x + r.width * 0.08f, r.y + r.height * 0.5f};
    }
    // Sums the differences of the three channels, so it runs from 0 to 3 for colours in range.
    // Tests use it to show that two colours differ, where ExpectNear shows that they agree.
    static float Distance(const engine::Color& a, const engine::Color& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

TEST_F(PackPictureTest, TheBattlePanelDrawsThePacksCoverAndTheDifficultysTapeInTheirPlaces) {
    auto* edm = AddPack("Pack_01_EDM", {Type::A, Type::B, Type::C});
    const engine::Color green{0.1f, 0.85f, 0.3f, 1};
    // The cover is cached before the page opens, so the panel finds it at its first refresh.
    GiveCover(*edm, green);
    auto* panel = GoToBattle();
    ASSERT_NE(panel, nullptr);
    Settle();
    DrawFrame();
    testing_support::SaveScreen("pack-panel-A");
    ASSERT_NE(panel->packCover.Get(), nullptr);
    ExpectNear(PixelAt(Centre(*panel->packCover)), green);
    // The cover sits in the panel's left half, above the buttons' row.
    const auto cover = ScreenRect(*panel->packCover->gameObject());
    const auto box = ScreenRect(*panel->gameObject());
    EXPECT_LT(cover.x + cover.width, box.x + box.width * 0.5f);
    const engine::Color tapeA = PixelAt(TapeBody(*panel->tapeView));

    // No refresh is called, so the panel has to follow the setter by itself before the next frame.
    library->songListStatus->SetCurrentSongPackType(Type::C);
    Settle();
    DrawFrame();
    testing_support::SaveScreen("pack-panel-C");
    const engine::Color tapeC = PixelAt(TapeBody(*panel->tapeView));
    EXPECT_GT(Distance(tapeA, tapeC), 0.1f) << "the tape did not change with the difficulty";
    // The tape is drawn over the panel's ground: its body differs from the ground beside it.
    const auto tape = ScreenRect(*panel->tapeView->gameObject());
    // Samples 12 pixels to the left of the tape at half its height, where the panel's ground
    // shows.
    const auto beside = PixelAt({tape.x - 12, tape.y + tape.height * 0.5f});
    EXPECT_GT(Distance(tapeC, beside), 0.1f);
    // Changing the difficulty must leave the pack's cover alone.
    ExpectNear(PixelAt(Centre(*panel->packCover)), green);
}

TEST_F(PackPictureTest, ThePanelDrawsTheDifficultysBackgroundAndTapeRolls) {
    AddPack("Pack_01_EDM", {Type::A, Type::B, Type::C});
    auto* panel = GoToBattle();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->tapeRollView[0].Get(), nullptr);
    // The ground and the reel's colour of each difficulty's pictures (content/UI/Difficulty).
    struct Case {
        Type type;
        const char* name;
        engine::Color ground, reel;
    };
    // The two rows are far apart in colour: the reel's red channel is 0.40 for A and 1.00 for C,
    // so a picture left over from the other row would fail.
    const Case cases[] = {
        {Type::A, "A", {0.20f, 0.42f, 0.30f, 1}, {0.40f, 0.90f, 0.50f, 1}},
        {Type::C, "C", {0.50f, 0.20f, 0.28f, 1}, {1.00f, 0.40f, 0.50f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        library->songListStatus->SetCurrentSongPackType(c.type);
        Settle();
        DrawFrame();
        testing_support::SaveScreen(std::string("pack-panel-ground-") + c.name);
        // A point of the panel's plain ground: left, between the cover and the buttons' row
        // (80 and 150 of the panel's 960 x 540 from its bottom left).
        const auto box = ScreenRect(*panel->gameObject());
        // The offsets scale with the drawn panel: if it is 1080 wide, 80 of 960 lands 90 pixels
        // from its left edge.
        ExpectNear(PixelAt({box.x + box.width * 80 / 960, box.y + box.height * 150 / 540}),
                   c.ground);
        // The reel's outer ring, right of its centre.
        const auto roll = ScreenRect(*panel->tapeRollView[0]->gameObject());
        // The factor 0.5 + 0.5 * 0.83 is 0.915, which is 83% of the way from the centre to the
        // right edge. On a roll 100 pixels wide that is 91.5 from its left.
        ExpectNear(PixelAt({roll.x + roll.width * (0.5f + 0.5f * 0.83f), roll.y + roll.height / 2}),
                   c.reel);
    }
}

TEST_F(PackPictureTest, TheBattleButtonsDotIsARedDiscAtTheTopRightOfItsCircle) {
    AddPack("Pack_01_EDM", {Type::A});
    // Stored before the page change in GoToBattle, which evaluates the dots.
    EntityToPrefs::PrefsProvider::SetInt(Game::UI_ProgressBar::PP_ClickPackTutorial, 0);
    ASSERT_NE(GoToBattle(), nullptr);
    DrawFrame();
    testing_support::SaveScreen("nav-battle-dot");
    auto* mark = ui.Find("Welcome", "NavigationBar", "Buttons/Btn3/Dot");
    auto* circle = ui.Find("Welcome", "NavigationBar", "Buttons/Btn3/Circle");
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(circle, nullptr);
    // An inactive mark would still have a rectangle, so this is checked before its pixels are
    // trusted.
    ASSERT_TRUE(mark->activeInHierarchy());
    const auto dot = ScreenRect(*mark);
    const auto ring = ScreenRect(*circle);
    const engine::Vector2 centre{dot.x + dot.width / 2, dot.y + dot.height / 2};
    ExpectNear(PixelAt(centre), {0.95f, 0.15f, 0.2f, 1});
    // A disc: the corner of its square is not red.
    EXPECT_GT(Distance(PixelAt({dot.x + 1, dot.y + dot.height - 2}), {0.95f, 0.15f, 0.2f, 1}),
              0.3f);
    // Over the circle's top right.
    EXPECT_GT(centre.x, ring.x + ring.width * 0.75f);
    // The dot's centre has to lie in the upper half of the circle's rectangle and, by the check
    // above, in its right quarter.
    EXPECT_GT(centre.y, ring.y + ring.height * 0.5f);
    // Once the hint is followed the dot goes.
    EntityToPrefs::PrefsProvider::SetInt(Game::UI_ProgressBar::PP_ClickPackTutorial, 1);
    // Writing the preference is not followed by a page change here, so the dots are refreshed by
    // hand before the new frame.
    Game::UI_Notify::Refresh();
    DrawFrame();
    EXPECT_GT(Distance(PixelAt(centre), {0.95f, 0.15f, 0.2f, 1}), 0.3f);
}

TEST_F(PackPictureTest, TheDialogDrawsTheSelectedSongsCoverAtTheCentreOfTheFlow) {
    AddPack("Pack_01_EDM", {Type::A});
    auto* rock = AddPack("Rock", {Type::A}, 3);
    // Three clearly different colours, one per song, so a cover drawn in the wrong cell cannot
    // match.
    const engine::Color colours[] = {
        {0.9f, 0.15f, 0.15f, 1}, {0.15f, 0.3f, 0.9f, 1}, {0.95f, 0.85f, 0.1f, 1}};
    for (int i = 0; i < 3; ++i) {
        auto* song = rock->GetGroup(Type::A)->songDatas[static_cast<size_t>(i)];
        GiveCover(*song, colours[i]);
        GiveAudio(*song);
    }
    // The pack's own cover is green, unlike the three songs, so a dialog that showed it in the
    // middle would fail.
    GiveCover(*rock, {0.2f, 0.8f, 0.3f, 1});
    Game::UI_PackUnlockDialog::Show(rock, 0);
    Settle();
    auto* flow = Dialog()->scrollView.Get();
    ASSERT_NE(flow, nullptr);
    const auto view = ScreenRect(*flow->gameObject());
    const engine::Vector2 middle{view.x + view.width * 0.5f, view.y + view.height * 0.5f};
    // Selects the first and the last of the three songs, so both ends of the flow have to reach
    // the centre.
    for (int selected : {0, 2}) {
        SCOPED_TRACE(selected);
        flow->SelectCell(selected);
        Settle();
        DrawFrame();
        testing_support::SaveScreen("pack-unlock-" + std::to_string(selected));
        // The cell is looked up only after the flow has settled on the selection, and again for
        // each index, as its cell may change while scrolling.
        auto* cell = dynamic_cast<Game::UI_CoverFlowItem*>(flow->CellForIndex(selected));
        ASSERT_NE(cell, nullptr);
        ASSERT_FALSE(cell->cover.empty());
        const auto at = Centre(*cell->cover.front());
        // The selected cover is at the view's centre across, and drawn in its colour there.
        EXPECT_NEAR(at.x, middle.x, 4.0f);
        ExpectNear(PixelAt(at), colours[selected]);
    }
}

TEST_F(PackPictureTest, TheListDrawsItsEntriesTopDownEachWithItsPacksCover) {
    const engine::Color colours[] = {
        {0.9f, 0.15f, 0.15f, 1}, {0.15f, 0.3f, 0.9f, 1}, {0.95f, 0.85f, 0.1f, 1}};
    const char* ids[] = {"Pack_01_EDM", "Rock", "Chill"};
    // Packs are added in the order of the ids, and each gets its cover before the list opens.
    for (int i = 0; i < 3; ++i) GiveCover(*AddPack(ids[i], {Type::A}), colours[i]);
    OpenList();
    DrawFrame();
    testing_support::SaveScreen("pack-list");
    const auto entries = Entries();
    // The exact count lets the loop below index the entries without a range check.
    ASSERT_EQ(entries.size(), 3u);
    // Starts above any screen position so that the first entry passes. After that each centre must
    // have a smaller y than the one before, which means lower on the screen.
    float above = 1e9f;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(ids[i]);
        auto* cover = entries[static_cast<size_t>(i)]->cover.Get();
        ASSERT_NE(cover, nullptr);
        const auto at = Centre(*cover);
        EXPECT_LT(at.y, above) << "not below the entry before";
        above = at.y;
        // Position and colour together tie each place in the list to its pack: the second entry
        // must be below the first and show the blue of "Rock".
        ExpectNear(PixelAt(at), colours[i]);
    }
}

}  // namespace
}  // namespace game_test
