/*
 * Drives the notification dots of the lobby pages in a booted game scene and checks when a player
 * would see them. The fixture boots on a fake game service, clears the new flag of every song and
 * stops on the home page, so that a test begins from a known state. A test then changes what the
 * dot rules read (song flags, cleared difficulties, stored preferences, gift stamps, draws), has
 * the dots evaluated again by a page change, a refresh or a stepped frame, and looks at the mark
 * in the page tree. That order matters: data first, then the re-evaluation, then the look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameSceneFixture.h"
#include "engine/GameObject.h"
#include "engine/GameService.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/PageNames.h"
#include "game/screens/PackScreens.h"
#include "game/screens/UI_NavigationBar.h"
#include "game/screens/UI_Notify.h"
#include "game/screens/UI_PackInfo.h"
#include "game/screens/UI_ProgressBar.h"
#include "game/screens/UI_StoreDailyItem.h"
#include "game/screens/UI_StoreScrollView.h"
#include "game/services/LuckyDrawSystem.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "support/FakeGameService.h"
#include "utility/utilitys/Utility.h"

namespace game_test {
namespace {

using Game::SongPackType;
using Kind = Game::UI_Notify::NotifyType;

// The game scene with its pages on the shipped songs, in the lobby: the dots the pages carry,
// driven by the song library and the preferences the rules read. Every song starts seen.
class NotificationDotsTest : public GameSceneTest {
  protected:
    void SetUp() override {
        // The fake service is in place before the boot, so whatever asks for a game service while
        // booting gets the fake.
        engine::GameService::Set(std::make_shared<testing_support::FakeGameService>());
        ASSERT_TRUE(BootToLibrary(true));
        library = run->songsaveDataManager;
        // The library's own new songs would light dots before a test sets anything, so the flags
        // are cleared before the first page change evaluates them.
        for (auto& s : library->songDatas) s->isNew = false;
        nav = ViewSystem::ViewController::Instance->GetInjectionInstance<Game::UI_NavigationBar>();
        ASSERT_NE(nav, nullptr);
        GoTo(Game::PageNames::kSongListFull);
        // The selection of the tests: the first pack, in A.
        pack = library->GetPackData(library->songListStatus->currentPackId);
        ASSERT_NE(pack, nullptr);
        // SetCleared and SongOf use the group without a null check, and the difficulty test needs
        // C, so a pack without it stops here.
        ASSERT_NE(pack->GetGroup(SongPackType::C), nullptr);
    }
    ~NotificationDotsTest() override { engine::GameService::Reset(); }

    // The step of 1.5 seconds lets the page change finish before the current page is compared. A
    // failed ASSERT returns from this helper alone: a test body that called it still runs on,
    // already marked as failed.
    void GoTo(const std::string& page) {
        ASSERT_TRUE(nav->GoToPage(page)) << page;
        ui.StepSeconds(1.5f);
        ASSERT_EQ(ViewSystem::ViewController::Instance->currentViewPage->name, page);
    }
    // The dot on the object at `path` below that item, or nullptr.
    Game::UI_NotifyVisuals* DotAt(const std::string& page, const std::string& item,
                                  const std::string& path) const {
        auto* o = ui.Find(page, item, path);
        return o ? o->GetComponent<Game::UI_NotifyVisuals>() : nullptr;
    }
    // Whether a player sees the dot's mark there.
    bool Seen(const std::string& page, const std::string& item, const std::string& path) const {
        // A missing mark is recorded as a failure and also returns false. An EXPECT_FALSE on a
        // mistyped path therefore cannot pass quietly. The hierarchy check also counts a hidden
        // parent as not seen.
        auto* mark = ui.Find(page, item, path + "/Dot");
        EXPECT_NE(mark, nullptr) << page << "/" << item << "/" << path;
        return mark && mark->activeInHierarchy();
    }
    // Stamps every daily gift of the store with a claim now.
    void ClaimEveryGiftToday() {
        auto* store = Game::UI_StoreScrollView::Instance();
        ASSERT_NE(store, nullptr);
        ASSERT_FALSE(store->freeDaily.empty());
        // Setting the field changes the item in memory, and the save writes the same stamp to the
        // preferences, so both sources agree that the gift is claimed.
        for (auto& item : store->freeDaily) {
            item->lastOpenedTimestamp = QuillbeamGames::Utility::GetTimeStamp();
            EntityToPrefs::PrefsMapper::Save(*item);
        }
    }
    // The bar belongs to the "Welcome" page and is looked up there whichever lobby page is
    // current.
    bool NavSeen(int button) const {
        return Seen("Welcome", "NavigationBar", "Buttons/Btn" + std::to_string(button));
    }
    // A song of the current pack in `type` that the lists offer.
    Game::RuntimeSongData* SongOf(Game::RuntimePackData& p, SongPackType type) const {
        // The group's list may hold null entries, which are skipped. When no song fits, the
        // failure is recorded here and the caller gets nullptr.
        for (auto* s : p.GetGroup(type)->songDatas)
            if (s && s->IsSongAvailableOnList()) return s;
        ADD_FAILURE() << "no song on the list in " << p.id;
        return nullptr;
    }
    void SetCleared(SongPackType type, bool cleared) {
        // Marks the whole group, so a difficulty is either fully passed or not passed at all in
        // these tests.
        for (auto* s : pack->GetGroup(type)->songDatas) s->passed = cleared;
    }

    Game::SongSaveDataManager* library = nullptr;
    Game::UI_NavigationBar* nav = nullptr;
    Game::RuntimePackData* pack = nullptr;
};

TEST_F(NotificationDotsTest, TheNavigationButtonsCarryTheirKinds) {
    // Store, skin, home and battle; the workshop has none.
    const std::vector<std::pair<int, Kind>> cases = {
        {0, Kind::Store}, {1, Kind::Skin}, {2, Kind::SongList}, {3, Kind::Battle}};
    for (const auto& [button, kind] : cases) {
        SCOPED_TRACE(button);
        auto* dot = DotAt("Welcome", "NavigationBar", "Buttons/Btn" + std::to_string(button));
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->notifyType, kind);
    }
    // The last button must have no dot component at all, which is stricter than a dot that is
    // hidden.
    EXPECT_EQ(DotAt("Welcome", "NavigationBar", "Buttons/Btn4"), nullptr);
}

TEST_F(NotificationDotsTest, TheHomeButtonsDotShowsWhileASongIsNewAndHidesOnceItIsSeen) {
    EXPECT_FALSE(NavSeen(2));
    auto* song = SongOf(*pack, SongPackType::A);
    ASSERT_NE(song, nullptr);
    song->isNew = true;
    // The bar's dots re-evaluate after every page change.
    GoTo(Game::PageNames::kBattle);
    EXPECT_TRUE(NavSeen(2));
    // No page change or refresh follows, so the dot has to react to SetUsed itself within one
    // frame.
    song->SetUsed();
    ui.StepFrames(1);
    EXPECT_FALSE(NavSeen(2));
}

TEST_F(NotificationDotsTest, TheBattleDotsShowUntilThePackListHintIsFollowed) {
    // Zero stands for a hint not yet followed. It is stored before the page change, which is when
    // the bar reads it.
    EntityToPrefs::PrefsProvider::SetInt(Game::UI_ProgressBar::PP_ClickPackTutorial, 0);
    GoTo(Game::PageNames::kBattle);
    EXPECT_TRUE(NavSeen(3));
    EXPECT_TRUE(Seen("Battle", "PackInfo", "PackSelectButton"));
    // The pack-list button stores the hint as followed.
    ASSERT_TRUE(ui.Tap("Battle", "PackInfo", "PackSelectButton"));
    // The default passed is 0, so the check also fails if the tap stored nothing.
    EXPECT_EQ(EntityToPrefs::PrefsProvider::GetInt(Game::UI_ProgressBar::PP_ClickPackTutorial, 0),
              1);
    // The tap may have left an overlay open, so it is closed before the bar moves to another page.
    ViewSystem::ViewController::Instance->TryLeaveAllOverlayPage();
    GoTo(Game::PageNames::kSongListFull);
    EXPECT_FALSE(NavSeen(3));
    GoTo(Game::PageNames::kBattle);
    EXPECT_FALSE(NavSeen(3));
    EXPECT_FALSE(Seen("Battle", "PackInfo", "PackSelectButton"));
}

TEST_F(NotificationDotsTest, TheBattlePanelsTabsDotShowsForAClearedDifficultyWithAnotherOpen) {
    GoTo(Game::PageNames::kBattle);
    auto* dot = DotAt("Battle", "PackInfo", "TypeTab");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->notifyType, Kind::Difficulty_Switch_Battle);
    struct Case {
        const char* what;
        bool a, b, c;
        SongPackType current;
        bool seen;
    };
    // The rule the rows pin down: the dot shows when the current difficulty is cleared and some
    // other is not. With A and B cleared, standing on A gives true because C is open, while
    // standing on C gives false because C itself is not cleared.
    const Case cases[] = {
        {"A and B cleared, C open, on A", true, true, false, SongPackType::A, true},
        {"A and B cleared, C open, on C", true, true, false, SongPackType::C, false},
        {"all three cleared", true, true, true, SongPackType::A, false},
        {"only B cleared, on A", false, true, false, SongPackType::A, false},
        {"only B cleared, on B", false, true, false, SongPackType::B, true},
        {"none cleared", false, false, false, SongPackType::A, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetCleared(SongPackType::A, c.a);
        SetCleared(SongPackType::B, c.b);
        SetCleared(SongPackType::C, c.c);
        library->songListStatus->SetCurrentSongPackType(c.current);
        // Passed flags and the selection are written for all three groups first, so the refresh
        // never judges a mix of two rows.
        Game::UI_Notify::Refresh();
        ui.StepFrames(1);
        EXPECT_EQ(Seen("Battle", "PackInfo", "TypeTab"), c.seen);
    }
}

TEST_F(NotificationDotsTest, ThePanelOnThePackSongListTellsOfNewSongsElsewhere) {
    GoTo(Game::PageNames::kBattle);
    Game::RuntimePackData* other = nullptr;
    // Keeps the last pack that matches. It needs a group A because the table below takes a song
    // from it.
    for (auto& p : library->packDatas)
        if (p.get() != pack && p->IsUnlock() && p->GetGroup(SongPackType::A)) other = p.get();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(ui.Tap("Battle", "PackInfo", "SongPackInfoBtn"));
    ui.StepSeconds(1.5f);
    const std::string page = Game::PageNames::kSongListOverlay;
    auto* tabs = DotAt(page, "PackInfo", "TypeTab");
    auto* packs = DotAt(page, "PackInfo", "PackSelectButton");
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(packs, nullptr);
    // The same template on the battle page keeps the battle kinds.
    EXPECT_EQ(tabs->notifyType, Kind::Difficulty_Switch_SongList);
    EXPECT_EQ(packs->notifyType, Kind::Pack_Info_SongList);
    EXPECT_EQ(DotAt("Battle", "PackInfo", "TypeTab")->notifyType, Kind::Difficulty_Switch_Battle);
    EXPECT_EQ(DotAt("Battle", "PackInfo", "PackSelectButton")->notifyType, Kind::Battle);

    struct Case {
        const char* what;
        Game::RuntimeSongData* newSong;
        bool tabsSeen, packsSeen;
    };
    // The songs are picked while the table is built, before the loop runs. A row whose song was
    // not found would act like "nothing new", but SongOf has then already failed the test.
    const Case cases[] = {
        {"nothing new", nullptr, false, false},
        {"a new song of the current difficulty", SongOf(*pack, SongPackType::A), false, false},
        {"a new song of another difficulty", SongOf(*pack, SongPackType::B), true, false},
        {"a new song in another pack", SongOf(*other, SongPackType::A), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the flags for each row keeps the new song of one row from lighting a dot in the
        // next.
        for (auto& s : library->songDatas) s->isNew = false;
        if (c.newSong) c.newSong->isNew = true;
        Game::UI_Notify::Refresh();
        ui.StepFrames(1);
        EXPECT_EQ(Seen(page, "PackInfo", "TypeTab"), c.tabsSeen);
        EXPECT_EQ(Seen(page, "PackInfo", "PackSelectButton"), c.packsSeen);
    }
}

TEST_F(NotificationDotsTest, TheSkinDotReadsItsFreeDrawsAndTheLuckyDrawDotReadsTheDrawsLeft) {
    for (auto& s : library->songDatas) s->isNew = true;
    // Every daily gift of the store was claimed today (the store's own tests show its dot).
    ClaimEveryGiftToday();
    EntityToPrefs::PrefsProvider::SetInt(Game::UI_ProgressBar::PP_ClickPackTutorial, 0);
    // SetUp ended on the home page, so leaving for the battle page makes the return a real page
    // change. The test must end on the home page, where the lucky draw button sits.
    GoTo(Game::PageNames::kBattle);
    GoTo(Game::PageNames::kSongListFull);
    // The rules that have something to read do show.
    EXPECT_TRUE(NavSeen(2));
    EXPECT_TRUE(NavSeen(3));
    EXPECT_FALSE(NavSeen(0));
    // The skins' dot reads the skin system: the first draw of every kind is free.
    EXPECT_TRUE(NavSeen(1));
    auto* lucky = DotAt(Game::PageNames::kSongListFull, "HomeSideBtns", "LuckyDraw");
    ASSERT_NE(lucky, nullptr);
    EXPECT_EQ(lucky->notifyType, Kind::LuckyDraw);
    auto* draw = app->GetAssetLifeCycle<Game::LuckyDrawSystem>();
    ASSERT_NE(draw, nullptr);
    // RefreshSelf evaluates this dot alone, so the result depends on the draw system and not on
    // another page change.
    lucky->RefreshSelf();
    ASSERT_FALSE(lucky->notifyObjects.empty());
    EXPECT_TRUE(lucky->notifyObjects.front()->activeSelf()) << "a new day's three draws";
    // Three recorded prizes use up the day's three draws.
    draw->alreadyDrawPrize = {0, 2, 3};
    lucky->RefreshSelf();
    EXPECT_FALSE(lucky->notifyObjects.front()->activeSelf()) << "no draw left";
}

}  // namespace
}  // namespace game_test
