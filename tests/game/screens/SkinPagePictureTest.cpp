#include <gtest/gtest.h>

#include <string>

#include "ScreenInk.h"
#include "SkinPageFixture.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "support/RenderFixture.h"

namespace game_test {
namespace {

// The skin page drawn at the canvas's own 1080 x 1920 (skipped where there is no OpenGL).
class SkinPagePictureTest : public SkinPageTest {
  protected:
    SkinPagePictureTest() { testing_support::ResetRendering(); }
    ~SkinPagePictureTest() override { testing_support::ResetRendering(); }
    void SetUp() override {
        SkinPageTest::SetUp();
        if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
    }
    void DrawFrame() { testing_support::DrawScreenFrame(E()); }
    engine::GameObject& Part(const std::string& id, const std::string& path) {
        auto* o = Item(id)->gameObject()->Find(path);
        EXPECT_NE(o, nullptr) << id << " " << path;
        return *o;
    }
    // A point inside the item's card, clear of its icon, badge, marks and bands.
    engine::Vector2 CardPoint(const std::string& id) {
        const auto r = ScreenRect(*Item(id)->gameObject());
        return {r.x + 10, r.y + r.height * 0.5f};
    }
};

TEST_F(SkinPagePictureTest, ItemsDrawTheirCardsLocksAndTheSelectionFrameWhereTheModelPutsThem) {
    OpenPage();
    ASSERT_TRUE(ui.Tap("Skin", "Skin", ItemPath(Game::SkinKind::Head, "Head_03")));
    Settle();
    DrawFrame();
    // The owned default head's card, the locked heads' darker ground.
    ExpectNearColour(PixelAt(CardPoint("Head_00").x, CardPoint("Head_00").y),
                     ColourOf(Part("Head_00", "Card")));
    for (const char* locked : {"Head_01", "Head_03"}) {
        SCOPED_TRACE(locked);
        const auto p = CardPoint(locked);
        ExpectNearColour(PixelAt(p.x, p.y), ColourOf(Part(locked, "LockedBG")));
    }
    // The tried-on head has the frame above its card and the try-on band at its foot.
    const auto top = ScreenRect(Part("Head_03", "SelectHint/Top"));
    ExpectNearColour(PixelAt(top.x + top.width * 0.5f, top.y + top.height * 0.5f),
                     ColourOf(Part("Head_03", "SelectHint/Top")));
    const auto band = ScreenRect(Part("Head_03", "SelectHint/Preview"));
    ExpectNearColour(PixelAt(band.x + 6, band.y + band.height * 0.5f),
                     ColourOf(Part("Head_03", "SelectHint/Preview")));
    // The default head, no longer selected, has no frame: the panel shows above its card.
    const auto spot = ScreenRect(Part("Head_00", "SelectHint/Top"));
    const auto panel = ColourOf(*ui.Find("Skin", "Skin", "Panel"));
    ExpectNearColour(PixelAt(spot.x + spot.width * 0.5f, spot.y + spot.height * 0.5f), panel);
}

TEST_F(SkinPagePictureTest, AnOwnedSkinsIconDrawsInItsOwnColoursAndALockedOneTinted) {
    OpenPage();
    DrawFrame();
    const auto centre = [&](const std::string& id) {
        const auto r = ScreenRect(Part(id, "Icon"));
        return PixelAt(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    };
    // The fixture's icons are the content's dot, white at its centre; owned, it draws as it is.
    ExpectNearColour(centre("Head_00"), engine::Color::White());
    // Locked, the dot is multiplied by the item's locked tint.
    ExpectNearColour(centre("Head_01"), Item("Head_01")->lockedColor);
    ExpectNearColour(centre("Head_01"), engine::Color{0.35f, 0.35f, 0.42f, 1.0f});
}

TEST_F(SkinPagePictureTest, TheListSitsBetweenTheTabsAndTheDrawButtonWhichDrawsInItsColour) {
    OpenPage();
    DrawFrame();
    const auto tabs = ScreenRect(*ui.Find("Skin", "Skin", "Panel/Tabs"));
    auto* button = ui.Find("Skin", "BtnGacha");
    ASSERT_NE(button, nullptr);
    const auto gacha = ScreenRect(*button);
    // Screen pixels grow upwards: the tabs above every item, the button below.
    for (const char* id : {"Head_00", "Head_01", "Head_02", "Head_03", "Head_VIP"}) {
        SCOPED_TRACE(id);
        const auto r = ScreenRect(*Item(id)->gameObject());
        EXPECT_LE(r.yMax(), tabs.y);
        EXPECT_GE(r.y, gacha.yMax());
        EXPECT_GE(r.x, 0.0f);
        EXPECT_LE(r.xMax(), 1080.0f);
    }
    // The button's own colour at its right end, clear of its icon and label.
    ExpectNearColour(PixelAt(gacha.xMax() - 12, gacha.y + gacha.height * 0.5f), ColourOf(*button));
    // Its label's ink is inside it.
    const auto ink = InkIn(gacha, ColourOf(*button));
    EXPECT_GT(ink.width, 100.0f);
}

}  // namespace
}  // namespace game_test
