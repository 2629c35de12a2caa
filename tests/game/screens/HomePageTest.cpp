#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/UILayout.h"
#include "game/GameSceneFixture.h"
#include "game/screens/ScreenLinks.h"
#include "game/screens/UI_HomeScrollView.h"
#include "game/screens/UI_SongItem.h"
#include "game/screens/UI_SongItem_Full.h"
#include "game/screens/UI_SongListFull.h"
#include "game/screens/UI_TabControl.h"
#include "game/songs/RuntimeSongData.h"
#include "support/RenderFixture.h"
#include "viewsystem/ViewController.h"

namespace game_test {
namespace {

using Game::UI_SongListFull;

// The game scene on the shipped content, booted as a later launch into the lobby's home page
// (no run), drawn at 1080 x 1920.
class HomePageTest : public GameSceneTest {
  protected:
    HomePageTest() { testing_support::ResetRendering(); }
    ~HomePageTest() override { testing_support::ResetRendering(); }

    // False when the home page did not settle within 10 s.
    bool Boot() {
        provider->SetInt(MainGamePlayData::firstTimeFlag, 0);
        Game::GameSceneSettings settings;
        settings.withScreens = true;
        Game::GameScene::Register(E(), settings);
        E().LoadScene(Game::GameScene::kName);
        for (int frame = 0; frame < 600; ++frame) {
            E().Step(1.0f / 60.0f);
            auto* c = ViewSystem::ViewController::Instance.Get();
            if (c && c->currentViewPage && c->currentViewPage->name == "SongList_Full" &&
                !c->IsPageTransition() && !c->IsOverPageLive("LazyLoading", true)) {
                auto* o = ui.Find("SongList_Full", "SongList_Full", "List");
                list = o ? o->GetComponent<UI_SongListFull>() : nullptr;
                auto* page = ui.Find("SongList_Full", "SongList_Full");
                home = page ? page->GetComponent<Game::UI_HomeScrollView>() : nullptr;
                ui.StepFrames(2);
                return list && home;
            }
        }
        return false;
    }
    std::vector<std::string> Ids(const std::vector<Game::RuntimeSongData*>& songs) const {
        std::vector<std::string> ids;
        for (auto* s : songs) ids.push_back(s->id);
        return ids;
    }
    std::vector<std::string> EntryIds() const {
        std::vector<std::string> ids;
        for (const auto& item : list->items())
            ids.push_back(item.songData ? item.songData->id : "(special)");
        return ids;
    }
    engine::Rect ScreenRect(const engine::GameObject& o) const {
        return engine::UILayout::ScreenRectOf(*engine::RectTransform::Of(&o));
    }

    UI_SongListFull* list = nullptr;
    Game::UI_HomeScrollView* home = nullptr;
};

// The shipped library: Pack_01_EDM of unlock method 2, Pack_02_Chill and Pack_03_Rock not; two
// songs a group, the second of each Chill and Rock group locked without a licence. Slot 0 asks
// for A from Chill (Chill_A_01, earlier than its equal Chill_A_02), slot 1 for B from Rock,
// slot 4 for B from the method-2 pack EDM; slot 6 for A from Rock (Rock_A_02 15 against
// Chill_A_02's 14), slot 7 for B from Chill. The locked songs stay in the order and the default
// tab leaves them out.
TEST_F(HomePageTest, TheDefaultTabShowsTheMixedOrderOfTheShippedLibrary) {
    ASSERT_TRUE(Boot());
    const std::vector<std::string> mixed{
        "Chill_A_01", "Rock_B_01",  "Chill_C_01", "Rock_A_01", "EDM_B_01",   "Chill_C_02",
        "Rock_A_02",  "Chill_B_01", "Rock_C_01",  "EDM_A_01",  "Chill_B_02", "Rock_C_02",
        "Chill_A_02", "Rock_B_02",  "EDM_C_01",   "EDM_A_02",  "EDM_B_02",   "EDM_C_02"};
    EXPECT_EQ(Ids(list->GetMixedDefaultList()), mixed);
    std::vector<std::string> open;
    for (const auto& id : mixed)
        if (id.find("_02") == std::string::npos || id.rfind("EDM", 0) == 0) open.push_back(id);
    EXPECT_EQ(EntryIds(), open);
}

// Rows show their songs as the list hands them out; a tab chosen by a tap rebuilds the list.
TEST_F(HomePageTest, CellsShowTheirEntriesAndATabTapRebuildsTheList) {
    ASSERT_TRUE(Boot());
    auto* first = dynamic_cast<Game::UI_SongItem_Full*>(list->CellForIndex(0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->songItem.Get(), nullptr);
    EXPECT_EQ(first->songItem->songData, list->items()[0].songData);
    auto* tabs = list->tabControl.Get();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->toggles.size(), 6u);
    // Hardest first: the C songs lead.
    ASSERT_TRUE(ui.TapLiftingHeldFingers(*tabs->toggles[4]->gameObject()));
    ui.StepFrames(2);
    EXPECT_EQ(tabs->currentSelectedToggleIndex, 4);
    ASSERT_FALSE(list->items().empty());
    EXPECT_EQ(list->items()[0].songData->songPackType, Game::SongPackType::C);
}

// Tab 2 (locked songs) holds only the feedback cell: its buttons lead to the feedback form and
// the chat server.
TEST_F(HomePageTest, TheFeedbackCellsButtonsOpenTheLinks) {
    ASSERT_TRUE(Boot());
    int forms = 0, chats = 0;
    Game::ScreenLinks::openGoogleForm = [&] { ++forms; };
    Game::ScreenLinks::openDiscord = [&] { ++chats; };
    ASSERT_TRUE(ui.TapLiftingHeldFingers(*list->tabControl->toggles[2]->gameObject()));
    ui.StepFrames(2);
    ASSERT_EQ(list->DataCount(), 1);
    auto* cell = dynamic_cast<Game::UI_SongItem_Full*>(list->CellForIndex(0));
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->feedbackItem->activeSelf());
    ASSERT_TRUE(ui.TapLiftingHeldFingers(*cell->feedbackItem->Find("Mail")));
    ui.StepFrames(2);
    ASSERT_TRUE(ui.TapLiftingHeldFingers(*cell->feedbackItem->Find("Discord")));
    ui.StepFrames(2);
    EXPECT_EQ(forms, 1);
    EXPECT_EQ(chats, 1);
}

// At position 0 the top area stands at the list's top; the tab bar docks under the top bar once
// its place in the top area has passed above the docked place, and comes back below it.
TEST_F(HomePageTest, TheTabBarDocksWhenTheTopAreaScrollsAwayAndComesBack) {
    ASSERT_TRUE(Boot());
    auto* scroller = list->scroller();
    EXPECT_FLOAT_EQ(home->topRect->anchoredPosition().y, 0.0f);
    auto* tabs = home->tabs.Get();
    ASSERT_NE(tabs, nullptr);
    auto parentOf = [&] { return tabs->gameObject()->transform()->parent(); };
    EXPECT_EQ(parentOf(), home->tabLocation.Get());
    // The tab bar's place sits 10 + 55 units above the top area's bottom: it passes the docked
    // place (55 below the list's top) once the top area has moved 320 - 65 - 55 = 200 units.
    const float stride = list->cellSize() + list->spacing();
    scroller->SetPosition(150.0f / stride);
    ui.StepFrames(1);
    EXPECT_NEAR(home->topRect->anchoredPosition().y, 150.0f, 0.01f);
    EXPECT_EQ(parentOf(), home->tabLocation.Get());
    scroller->SetPosition(250.0f / stride);
    ui.StepFrames(1);
    EXPECT_EQ(parentOf(), home->tabLocationFloat.Get());
    scroller->SetPosition(100.0f / stride);
    ui.StepFrames(1);
    EXPECT_EQ(parentOf(), home->tabLocation.Get());
}

TEST_F(HomePageTest, AShotShowsTheFirstRowsCoversAtTheirRowsAndTheDockedTabBar) {
    if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
    ASSERT_TRUE(Boot());
    ui.StepSeconds(1.0f);  // the covers load
    testing_support::DrawScreenFrame(E());
    testing_support::SaveScreen("home");
    for (int i = 0; i < 3; ++i) {
        auto* cell = dynamic_cast<Game::UI_SongItem_Full*>(list->CellForIndex(i));
        ASSERT_NE(cell, nullptr) << i;
        auto* cover = cell->songItem->cover.Get();
        ASSERT_NE(cover, nullptr);
        const engine::Rect c = ScreenRect(*cover->gameObject());
        const engine::Rect row = ScreenRect(*cell->gameObject());
        EXPECT_GE(c.y, row.y - 1) << i;
        EXPECT_LE(c.yMax(), row.yMax() + 1) << i;
        // The cover has loaded: the placeholder has gone and the picture is drawn, not the row's
        // ground.
        ASSERT_NE(cell->songItem->loading.Get(), nullptr);
        EXPECT_FALSE(cell->songItem->loading->activeSelf()) << i;
        EXPECT_FLOAT_EQ(cover->color().a, 1.0f) << i;
        const auto mid = engine::ScreenPixels::GetPixel(static_cast<int>(c.x + c.width / 2),
                                                        static_cast<int>(c.y + c.height / 2));
        const auto ground = engine::ScreenPixels::GetPixel(
            static_cast<int>(row.xMax() - 20), static_cast<int>(row.y + row.height / 2));
        EXPECT_GT(
            std::abs(mid.r - ground.r) + std::abs(mid.g - ground.g) + std::abs(mid.b - ground.b),
            0.1f)
            << i;
    }
    // A new song's mark sits on its cover's corner, clear of the title's box.
    int marked = 0;
    for (int i = 0; i < 3; ++i) {
        auto* cell = dynamic_cast<Game::UI_SongItem_Full*>(list->CellForIndex(i));
        ASSERT_NE(cell, nullptr) << i;
        auto* item = cell->songItem.Get();
        auto* mark = item->isNew.Get();
        if (!mark || !mark->activeInHierarchy()) continue;
        ++marked;
        const engine::Rect m = ScreenRect(*mark);
        const engine::Rect t = ScreenRect(*item->title->gameObject());
        const bool overlaps = m.x < t.xMax() && t.x < m.xMax() && m.y < t.yMax() && t.y < m.yMax();
        EXPECT_FALSE(overlaps) << i;
        const engine::Rect c = ScreenRect(*item->cover->gameObject());
        EXPECT_LT(m.x, c.xMax()) << i;
        EXPECT_GT(m.yMax(), c.y) << i;
    }
    EXPECT_GT(marked, 0) << "the shipped songs start new";
    // Scrolled past the top area, the tab bar is drawn right under the top bar.
    list->scroller()->SetPosition(400.0f / (list->cellSize() + list->spacing()));
    ui.StepFrames(1);
    testing_support::DrawScreenFrame(E());
    testing_support::SaveScreen("home-docked");
    auto* tabs = home->tabs.Get();
    const engine::Rect t = ScreenRect(*tabs->gameObject());
    EXPECT_NEAR(t.yMax(), 1920 - 180, 1.0f);
    auto* firstTab = list->tabControl->toggles[0]->gameObject();
    const engine::Rect r = ScreenRect(*firstTab);
    const engine::Color tabColour = firstTab->GetComponent<engine::Image>()->color();
    const auto px =
        engine::ScreenPixels::GetPixel(static_cast<int>(r.x + 6), static_cast<int>(r.y + 6));
    EXPECT_NEAR(px.r, tabColour.r, 0.03f);
    EXPECT_NEAR(px.g, tabColour.g, 0.03f);
    EXPECT_NEAR(px.b, tabColour.b, 0.03f);
}

}  // namespace
}  // namespace game_test
