/*
 * Drives the pack song list and the folder item against a small in-memory library and checks which
 * songs their rows show, how rows are reused and what the buttons start. Boot comes first in every
 * test; the tests that need songs then call Library, and either ShowList, which opens the overlay
 * page, or MakeFolder and SetPackData, which build a folder without a page. Rows and folder read
 * the same library object, and the difficulty shown comes from its songListStatus. A started run
 * is observed through the static MainGamePlayData::currentSongData, not through the run object
 * given to a row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/FakeAdManager.h"
#include "game/currency/CurrencySystem.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/UI_FolderPackItem.h"
#include "game/screens/UI_SongItem.h"
#include "game/screens/UI_SongList.h"
#include "game/services/AdFactory.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongContent.h"
#include "viewsystem/ElementTemplateReader.h"
#include "viewsystem/View.h"
#include "viewsystem/ViewElement.h"

namespace {

using Game::RuntimePackData;
using Game::RuntimeSongData;
using Game::SongPackType;
using Game::UI_SongItem;
using Game::UI_SongList;

// The shipped pages over a library of one pack "P" whose groups hold `sizes` songs (A, B, C).
class SongListTest : public game_test::ScreensTest {
  protected:
    // The index in sizes is the numeric SongPackType, so {2, 0, 3} makes two A songs, an empty B
    // group and three C songs. Ids are S, group, underscore, position: the last C song is S2_2. A
    // second call would append another pack with the same id "P".
    void Library(std::vector<int> sizes) {
        library.songListStatus = std::make_shared<Game::SongListStatus>();
        library.songListStatus->songSaveDataManager = &library;
        // Selects the pack created below, so this id and pack->id have to stay equal.
        library.songListStatus->currentPackId = "P";
        UI_SongItem::UseLibrary(&library);
        auto pack = std::make_shared<RuntimePackData>();
        pack->id = "P";
        pack->isLicenseValid = true;
        for (size_t g = 0; g < sizes.size(); ++g) {
            const auto type = static_cast<SongPackType>(g);
            auto group = std::make_shared<Game::RuntimeSongDataTypeDetail>();
            group->type = type;
            pack->songDatas.push_back(group);
            for (int i = 0; i < sizes[g]; ++i) {
                auto song = std::make_shared<RuntimeSongData>();
                song->id = "S" + std::to_string(g) + "_" + std::to_string(i);
                song->title = "Title " + song->id;
                song->isLicenseValid = true;
                song->coverPath = "Covers/none.png";
                song->songSaveDataManager = &library;
                song->SetParentPack(pack.get(), type);
                // The group takes a plain pointer; the shared_ptr stored in library.songDatas on
                // the next line is what keeps the song alive.
                pack->AddSongToGroup(type, song.get());
                library.songDatas.push_back(song);
            }
        }
        // Comes after the loop because the pack is reported complete with its groups already
        // filled.
        pack->LoadPackComplete();
        library.packDatas.push_back(pack);
        // No cover arrives: the rows keep their placeholders.
        Game::SongContent::TextureLoader = [](const std::filesystem::path&) { return nullptr; };
    }
    // Sets list, which Rows and Titles dereference, so it has to run before either. The ASSERT
    // macros return from this helper alone: the calling test carries on after a failure here.
    void ShowList() {
        ASSERT_NE(Controller()->ShowOverlayViewPage(Game::PageNames::kSongListOverlay), nullptr);
        Settle();
        // The page and its root element share one name, hence the same constant twice.
        auto* page = ui.Find(Game::PageNames::kSongListOverlay, Game::PageNames::kSongListOverlay);
        list = page ? page->GetComponent<UI_SongList>() : nullptr;
        ASSERT_NE(list, nullptr);
    }
    // Gives the rows in list order as plain pointers, so tests can compare identities across
    // rebuilds. An entry whose row is gone comes out as null.
    std::vector<UI_SongItem*> Rows() const {
        std::vector<UI_SongItem*> rows;
        for (const auto& row : list->currentItems) rows.push_back(row.Get());
        return rows;
    }
    // Keeps a null row visible as "none" instead of skipping it, so that a lost row shows up in
    // the comparison.
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (auto* row : Rows()) titles.push_back(row ? row->title.Get()->text() : "none");
        return titles;
    }

    Game::SongSaveDataManager library;
    UI_SongList* list = nullptr;
};

TEST_F(SongListTest, ThePackSongListShowsTheSongsOfTheSelectedDifficultyAndRebuildsFromItsPool) {
    Boot();
    Library({2, 3});
    ShowList();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Title S0_0", "Title S0_1"}));
    const auto first = Rows();
    // Remembers the two rows made for group A, the starting point for counting distinct rows
    // below.
    std::set<UI_SongItem*> made(first.begin(), first.end());
    // Every row sits under the list's content, and the trailing element ends it.
    auto* content = list->songItemRoot.Get();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(Rows().front()->transform()->parent(), content);
    EXPECT_EQ(content->GetChild(content->childCount() - 1),
              list->recomandSongItem.Get()->transform());

    library.songListStatus->SetCurrentSongPackType(SongPackType::B);
    // The new difficulty is given two frames to reach the rows before they are read.
    ui.StepFrames(2);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Title S1_0", "Title S1_1", "Title S1_2"}));
    // Rows go back to the pool and come out again: switching back and forth makes no rows
    // beyond the five the two groups need at once.
    std::set<UI_SongItem*> seen = made;
    // Even passes select A and odd ones B, so the sixth pass (i = 5) ends on B, which is why B's
    // three titles are expected afterwards.
    for (int i = 0; i < 6; ++i) {
        library.songListStatus->SetCurrentSongPackType(i % 2 ? SongPackType::B : SongPackType::A);
        ui.StepFrames(2);
        for (auto* row : Rows()) seen.insert(row);
    }
    // The six rebuilds show 3 x 2 + 3 x 3 = 15 rows. With the first two, a list that made new rows
    // every time could reach 17 distinct pointers.
    EXPECT_LE(seen.size(), 5u);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Title S1_0", "Title S1_1", "Title S1_2"}));
    // Rows taken from the pool must be placed ahead of the trailing element again, so its position
    // is checked once more after the switching.
    EXPECT_EQ(content->GetChild(content->childCount() - 1),
              list->recomandSongItem.Get()->transform());
    // Back to A: no row beyond the two of A is shown.
    library.songListStatus->SetCurrentSongPackType(SongPackType::A);
    ui.StepFrames(2);
    EXPECT_EQ(Rows().size(), 2u);
    // Counts active children of the content directly, because a row dropped from currentItems but
    // left visible would not appear in Rows().
    int shownRows = 0;
    for (int i = 0; i < content->childCount(); ++i) {
        auto* child = content->GetChild(i)->gameObject();
        if (child->activeSelf() && child->GetComponent<UI_SongItem>()) ++shownRows;
    }
    EXPECT_EQ(shownRows, 2);
}

TEST_F(SongListTest, TheRowTemplateCarriesItsUnlockedAndLockedLooks) {
    Boot();
    auto templ = engine::Resources::Load<engine::GameObject>(UI_SongList::kRowTemplate);
    ASSERT_NE(templ, nullptr);
    auto* row = templ->GetComponent<UI_SongItem>();
    ASSERT_NE(row, nullptr);
    // Flattens a look to "path property value" lines, so a comparison covers the order of the
    // entries as well as their contents.
    auto describe = [](const ViewSystem::ViewElementOverride& look) {
        std::vector<std::string> lines;
        for (const auto& d : look.values)
            lines.push_back(d.targetTransformPath + " " + d.targetPropertyName + " " +
                            d.Value.StringValue);
        return lines;
    };
    // Both looks set both objects, with opposite values, so applying one fully undoes the other
    // when a row is reused for a song in a different state.
    EXPECT_EQ(describe(row->overrideSetting_unlock),
              (std::vector<std::string>{"Root/Unlocked m_IsActive True",
                                        "Root/Locked m_IsActive False"}));
    EXPECT_EQ(describe(row->overrideSetting_locked),
              (std::vector<std::string>{"Root/Unlocked m_IsActive False",
                                        "Root/Locked m_IsActive True"}));
    // A look with an entry of another shape is refused whole and named in the log.
    log.sink->Clear();
    auto* bad = ViewSystem::ElementTemplateReader::BuildText(
        R"({"name": "Row", "components": [{"type": "UI_SongItem", "fields": {
            "overrideSetting_locked": [{"targetTransformPath": "Root", "s_Type": 12}]}}]})",
        engine::TypeRegistry::Global());
    // The object and its row component are still built; the refused look is simply left empty.
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(bad->GetComponent<UI_SongItem>()->overrideSetting_locked.values.empty());
    EXPECT_TRUE(log.sink->Contains("overrideSetting_locked"));
}

TEST_F(SongListTest, PressingARowsPlayButtonStartsASongListRunOfItsSong) {
    Boot();
    Library({2});
    ShowList();
    Game::MainGamePlayData run;
    auto* row = Rows().at(1);
    // The row gets a plain pointer to this local run, so it has to be set before the tap.
    row->mainGamePlayData = &run;
    ASSERT_TRUE(ui.TapLiftingHeldFingers(*row->playBtn.Get()->gameObject()));
    EXPECT_EQ(Game::MainGamePlayData::currentSongData, row->songData);
    EXPECT_EQ(row->songData->id, "S0_1");
    EXPECT_FALSE(row->songData->isNew);
}

TEST_F(SongListTest, ALockedRowsCoinButtonUnlocksAndStartsTheRunAndADeclinedAdStartsNothing) {
    Boot();
    Library({2});
    Game::CurrencySystem coins;
    Game::Currency coin;
    coin.type = Game::Currency::Type::Coin;
    coins.datas.push_back(coin);
    // Init runs once the coin entry is in datas.
    coins.Init();
    auto* locked = library.songDatas.back().get();
    // Locked before ShowList, so the row is built from a song that is already unavailable.
    locked->isLicenseValid = false;
    locked->currencySystem = &coins;
    ShowList();
    Game::MainGamePlayData run;
    auto* row = Rows().at(1);
    ASSERT_EQ(row->songData, locked);
    row->mainGamePlayData = &run;
    row->currencySystem = &coins;
    // The row was drawn before it had its currency system, so it is refreshed by hand.
    row->RefreshView();
    // The locked look: the unlock buttons instead of play.
    EXPECT_FALSE(row->playBtn.Get()->gameObject()->activeInHierarchy());
    game_test::FakeAds().SetAnswer(engine::OfflineAdProvider::Answer::Declined);
    ASSERT_TRUE(ui.TapLiftingHeldFingers(*row->unlockBtn.Get()->gameObject()));
    // Leaves time for the declined answer to arrive; checking at once could pass merely because
    // nothing had happened yet.
    ui.StepSeconds(2.0f);
    EXPECT_FALSE(locked->IsSongAvailableOnList());
    EXPECT_EQ(Game::MainGamePlayData::currentSongData, nullptr);
    coins.GetCurrency(Game::Currency::Type::Coin)->amount = 250;
    row->RefreshView();
    EXPECT_EQ(row->coinBtnText.Get()->text(), "<sprite=0>200");
    ASSERT_TRUE(ui.TapLiftingHeldFingers(*row->unlockCoinBtn.Get()->gameObject()));
    // The price on the button is 200, so 250 coins leave 50.
    EXPECT_EQ(coins.GetCurrency(Game::Currency::Type::Coin)->amount, 50);
    EXPECT_EQ(Game::MainGamePlayData::currentSongData, locked);
    EXPECT_TRUE(locked->isCoinPurchased);
}

TEST_F(SongListTest, OnTheSongListPageTheTwelfthRowEntersFiftyFiveHundredthsAfterTheFirst) {
    Boot();
    Library({12});
    ShowList();
    // The row entrance is tested under the page name "SongList", while ShowList opens the overlay.
    // The current page is therefore swapped just for the RefreshSongPack call and put back before
    // any frame is stepped.
    auto page = std::make_shared<ViewSystem::ViewPage>();
    page->name = "SongList";
    auto shown = Controller()->currentViewPage;
    Controller()->currentViewPage = page;
    list->RefreshSongPack();
    Controller()->currentViewPage = shown;
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 12u);
    // A row's entrance starts its fade from 0.1: the first frame its opacity is below 1.
    std::vector<float> starts(rows.size(), -1.0f);
    // Turns frame counts into seconds, so it has to match the time one StepFrames(1) advances.
    // Forty frames watch two seconds.
    const float frame = 0.05f;
    for (int f = 1; f <= 40; ++f) {
        ui.StepFrames(1);
        for (size_t i = 0; i < rows.size(); ++i) {
            auto* group = rows[i]->GetComponent<engine::CanvasGroup>();
            // Records the first faded frame alone; later frames find starts[i] already set. A row
            // that has not faded yet keeps -1.
            if (starts[i] < 0 && group && group->alpha() < 0.99f) starts[i] = f * frame;
        }
    }
    ASSERT_GT(starts.front(), 0.0f);
    ASSERT_GT(starts.back(), 0.0f);
    // Twelve rows have eleven gaps of 0.05 s, which makes 0.55 s. Starts are seen in whole frames,
    // so the difference may be off by one frame; the extra 0.001 absorbs float rounding.
    EXPECT_NEAR(starts.back() - starts.front(), 0.55f, frame + 0.001f);
    // Equal starts are allowed, since neighbours may be noticed on the same frame. A middle row
    // that never faded would fail here, its -1 being below the start before it.
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_GE(starts[i], starts[i - 1]) << i;
}

}  // namespace

namespace {

using Game::UI_FolderPackItem;

// Reuses the library of the list tests but assembles the folder in code, with just the parts these
// tests touch.
class FolderTest : public SongListTest {
  protected:
    UI_FolderPackItem* MakeFolder() {
        auto* go = engine::RectTransform::CreateUIObject("Folder", nullptr);
        // Kept inactive until the references below are filled in, so the component becomes active
        // with its button, roots and labels in place.
        go->SetActive(false);
        auto* f = go->AddComponent<UI_FolderPackItem>();
        f->button.Reset(go->AddComponent<engine::Button>());
        auto* items = engine::RectTransform::CreateUIObject("Songs", go);
        f->songItems.Reset(items);
        // The rows' parent is the very object that opening and closing toggles, so closing the
        // folder hides its rows together.
        f->songItemRoot.Reset(items->transform());
        f->lockView.Reset(engine::RectTransform::CreateUIObject("Lock", go));
        auto label = [&](const char* name) {
            return engine::RectTransform::CreateUIObject(name, go)->AddComponent<engine::Text>();
        };
        f->leaderBoardRankText.Reset(label("Rank"));
        f->leaderBoardScoreText.Reset(label("Score"));
        f->lockMessageText.Reset(label("LockMessage"));
        go->SetActive(true);
        return f;
    }
    // Valid only after Library, which adds the pack.
    RuntimePackData* Pack() { return library.packDatas.front().get(); }
};

TEST_F(FolderTest, AFolderHoldsEverySongOfItsPackAndStartsClosed) {
    Boot();
    Library({2, 0, 3});
    auto* folder = MakeFolder();
    folder->SetPackData(Pack());
    ui.StepFrames(1);
    std::vector<std::string> ids;
    auto* root = folder->songItemRoot.Get();
    for (int i = 0; i < root->childCount(); ++i) {
        auto* row = root->GetChild(i)->gameObject()->GetComponent<UI_SongItem>();
        // Inactive rows are passed over, so the ids are those of rows switched on in their own
        // right, even though the closed folder hides them.
        if (row && row->gameObject()->activeSelf()) ids.push_back(row->songData->id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"S0_0", "S0_1", "S2_0", "S2_1", "S2_2"}));
    EXPECT_FALSE(folder->isOn);
    EXPECT_FALSE(folder->songItems.Get()->activeSelf());
    UI_FolderPackItem* opened = nullptr;
    folder->OnFolderPackSwitchOn = [&](UI_FolderPackItem* f) { opened = f; };
    // The same button toggles: the first press opens the folder and reports it through the
    // callback, the second closes it.
    folder->button.Get()->onClick().Invoke();
    EXPECT_TRUE(folder->songItems.Get()->activeSelf());
    EXPECT_EQ(opened, folder);
    folder->button.Get()->onClick().Invoke();
    EXPECT_FALSE(folder->isOn);
}

TEST_F(FolderTest, ALockedPacksButtonOpensTheUnlockDialogInsteadOfTheFolder) {
    Boot();
    Library({2});
    // The licence is withdrawn before SetPackData, so the folder is bound to a pack that is
    // already locked.
    Pack()->isLicenseValid = false;
    std::vector<std::string> dialogs;
    UI_FolderPackItem::ShowPackUnlockDialog = [&](RuntimePackData* pack, int cell) {
        dialogs.push_back(pack->id + " " + std::to_string(cell));
    };
    auto* folder = MakeFolder();
    folder->SetPackData(Pack());
    folder->button.Get()->onClick().Invoke();
    // One press gives one request, for pack "P" with cell 0.
    EXPECT_EQ(dialogs, std::vector<std::string>{"P 0"});
    EXPECT_FALSE(folder->isOn);
    folder->RefreshView();
    EXPECT_TRUE(folder->lockView.Get()->activeSelf());
}

TEST_F(FolderTest, WithoutALeaderboardEntryTheRankReadsDashesWithTheLocalPackScore) {
    Boot();
    Library({2});
    Pack()->GetGroup(SongPackType::A)->songDatas[0]->score = 1200.5f;
    Pack()->GetGroup(SongPackType::A)->songDatas[1]->score = 300.0f;
    auto* folder = MakeFolder();
    folder->SetPackData(Pack());
    folder->RefreshLeaderBoard();
    ui.StepFrames(2);
    EXPECT_EQ(folder->leaderBoardRankText.Get()->text(), "# --");
    // The songs' scores add up to 1200.5 + 300 = 1500.5, and the label reads 1501: the half goes
    // up, where rounding to even would give 1500.
    EXPECT_EQ(folder->leaderBoardScoreText.Get()->text(), "Pack Score :   <size=115%><i>1501</i>");
}

}  // namespace
