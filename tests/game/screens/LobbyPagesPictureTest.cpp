#include <gtest/gtest.h>

#include <string>

#include "LobbyPictureFixture.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "support/RenderFixture.h"

namespace game_test {
namespace {

// The shipped lobby pages under their top bar, drawn at the canvas's own 1080 x 1920.
using LobbyPagesPictureTest = LobbyPictureTest;

// Each of these lobby pages covers the whole screen with its own ground, and shows its
// title in the top area, under the top bar, across the screen's middle. (The skin page is left
// out: its first visit brings up its lesson's shade over it. The home page, with its list, and
// the store, with its gifts, have their own pictures tests.)
TEST_F(LobbyPagesPictureTest, EachLobbyPageCoversTheScreenAndShowsItsTitleUnderTheTopBar) {
    for (const char* name : {"Battle", "Workshop"}) {
        SCOPED_TRACE(name);
        Controller()->ChangePage(name);
        Settle();
        DrawFrame();
        testing_support::SaveScreen(std::string("lobby-") + name);
        auto* page = Get(name, name);
        auto* bar = Get("Welcome", "TopBar");
        ASSERT_TRUE(page && bar);
        EXPECT_EQ(ScreenRect(*page), (engine::Rect{0, 0, 1080, 1920}));
        const engine::Color ground = ColourOf(*page);
        // Far from the centre, in the four quarters between the top bar and the navigation bar
        // (the lowest 200 px).
        for (const auto& p : {engine::Vector2{40, 240}, engine::Vector2{1040, 240},
                              engine::Vector2{40, 1500}, engine::Vector2{1040, 1500}})
            ExpectNearColour(
                engine::ScreenPixels::GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)),
                ground);
        auto* title = Get(name, name, "Title");
        ASSERT_NE(title, nullptr);
        const engine::Rect t = ScreenRect(*title);
        const engine::Rect b = ScreenRect(*bar);
        EXPECT_LE(t.yMax(), b.y) << "the title overlaps the top bar";
        EXPECT_GT(t.y, 1920 * 0.75f) << "the title is not in the top area";
        const engine::Rect ink = InkIn(t, ground);
        ASSERT_GT(ink.width, 60.0f) << "no title drawn in its place";
        EXPECT_NEAR(ink.x + ink.width * 0.5f, 540, 6.0f);
        EXPECT_NEAR(ink.y + ink.height * 0.5f, t.y + t.height * 0.5f, 12.0f);
        // The battle page holds its progress bar in its middle (probed by the bar's own pictures
        // test), the workshop its own-music bar (below).
    }
}

// The workshop's middle holds the own-music bar in its normal look: the song text's box, the
// three difficulty tabs side by side and the load button under them, each drawn in its own
// colour with its caption in its middle, all between the title and the navigation bar.
TEST_F(LobbyPagesPictureTest, TheWorkshopShowsTheOwnMusicBarBetweenItsTitleAndTheNavigationBar) {
    Controller()->ChangePage("Workshop");
    Settle();
    DrawFrame();
    auto* title = Get("Workshop", "Workshop", "Title");
    auto* navBar = Get("Welcome", "NavigationBar");
    ASSERT_TRUE(title && navBar);
    const engine::Rect top = ScreenRect(*title);
    const engine::Rect bottom = ScreenRect(*navBar);
    auto* loading = Get("Workshop", "AISongBar", "Loading");
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->activeInHierarchy()) << "the loading look shows on the workshop";
    float lastTabRight = 0;
    for (const char* part : {"Song/Marquee", "Normal/Tabs/A", "Normal/Tabs/B", "Normal/Tabs/C",
                             "Normal/BtnLoadSong"}) {
        SCOPED_TRACE(part);
        auto* o = Get("Workshop", "AISongBar", part);
        ASSERT_NE(o, nullptr);
        const engine::Rect r = ScreenRect(*o);
        EXPECT_GE(r.y, bottom.yMax()) << "under the navigation bar";
        EXPECT_LE(r.yMax(), top.y) << "over the title";
        EXPECT_GE(r.x, 0.0f);
        EXPECT_LE(r.xMax(), 1080.0f);
        // Its own colour near its left edge, halfway up (the caption is in the middle).
        ExpectNearColour(PixelAt(r.x + 6, r.y + r.height * 0.5f), ColourOf(*o));
        const engine::Rect ink = InkIn(r, ColourOf(*o));
        ASSERT_GT(ink.width, 20.0f) << "no caption drawn";
        EXPECT_NEAR(ink.y + ink.height * 0.5f, r.y + r.height * 0.5f, 10.0f);
        if (std::string(part).find("Tabs/") != std::string::npos) {
            EXPECT_GT(r.x, lastTabRight) << "the tabs overlap";
            lastTabRight = r.xMax();
            EXPECT_NEAR(ink.x + ink.width * 0.5f, r.x + r.width * 0.5f, 8.0f);
        }
    }
    // Song text over the tabs, tabs over the button.
    const engine::Rect song = ScreenRect(*Get("Workshop", "AISongBar", "Song/Marquee"));
    const engine::Rect tabs = ScreenRect(*Get("Workshop", "AISongBar", "Normal/Tabs/B"));
    const engine::Rect load = ScreenRect(*Get("Workshop", "AISongBar", "Normal/BtnLoadSong"));
    EXPECT_GE(song.y, tabs.yMax());
    EXPECT_GE(tabs.y, load.yMax());
}

// The bar's buttons and boxes show their captions and numbers in their middles; the level
// stands at its box's left, halfway up.
TEST_F(LobbyPagesPictureTest, TheTopBarCentresItsCaptionsInTheirBoxes) {
    Game::ScreenServices::Current().playerLevel = [] {
        return Game::PlayerLevelValues{2, 45000, 62000, 1, 30000, 55000};
    };
    Game::ScreenServices::Current().OnPlayerLevelLoaded.Invoke(false);
    Controller()->ChangePage("SongList_Full");
    Settle();
    DrawFrame();
    testing_support::SaveScreen("lobby-top-bar");
    for (const char* box : {"Rank", "Currency", "Setting"}) {
        SCOPED_TRACE(box);
        auto* o = Get("Welcome", "TopBar", box);
        ASSERT_NE(o, nullptr);
        const engine::Rect r = ScreenRect(*o);
        const engine::Rect ink = InkIn(r, ColourOf(*o));
        ASSERT_GT(ink.width, 10.0f) << "nothing drawn in the box";
        EXPECT_GT(ink.x, r.x + 8);
        EXPECT_LT(ink.xMax(), r.xMax() - 8);
        EXPECT_NEAR(ink.x + ink.width * 0.5f, r.x + r.width * 0.5f, 5.0f);
        EXPECT_NEAR(ink.y + ink.height * 0.5f, r.y + r.height * 0.5f, 8.0f);
    }
    // The boxes at the right stand apart, each on the screen.
    const engine::Rect rank = ScreenRect(*Get("Welcome", "TopBar", "Rank"));
    const engine::Rect coins = ScreenRect(*Get("Welcome", "TopBar", "Currency"));
    const engine::Rect set = ScreenRect(*Get("Welcome", "TopBar", "Setting"));
    EXPECT_LE(rank.xMax(), coins.x);
    EXPECT_LE(coins.xMax(), set.x);
    EXPECT_LE(set.xMax(), 1080.0f);
    // The level: at the left of its box, its middle halfway up it.
    auto* bar = Get("Welcome", "TopBar");
    const engine::Rect level = ScreenRect(*Get("Welcome", "TopBar", "Level"));
    const engine::Rect ink = InkIn(level, ColourOf(*bar));
    ASSERT_GT(ink.width, 10.0f) << "no level drawn";
    EXPECT_LT(ink.x, level.x + 12);
    EXPECT_NEAR(ink.y + ink.height * 0.5f, level.y + level.height * 0.5f, 8.0f);
}

}  // namespace
}  // namespace game_test
