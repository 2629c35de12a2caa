#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "game/SongFixture.h"
#include "game/screens/UI_SongListFull.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/RuntimeSongDataTypeDetail.h"
#include "game/songs/SongSaveDataManager.h"

namespace {

using Game::RuntimePackData;
using Game::RuntimeSongData;
using Game::SongItemFullItem;
using Game::SongItemType;
using Game::SongPackType;
using Game::UI_SongListFull;

struct SongFacts {
    std::string id;
    std::string title;
    std::string pack;
    SongPackType type;
    float bpm = 100.0f;
    bool licensed = true;  // licence valid
    bool passed = false;
    bool isNew = false;
};

// A library made in memory (packs in the order given, each song in its own group) and a home
// list over it, with no cell template: the tests read the list's entries.
class SongListFullTest : public game_test::SongTest {
  protected:
    SongListFullTest() {
        engine::PreferenceStore::SetDefault(engine::PreferenceStore::OpenInMemory());
        auto* go = engine::GameObject::Create("List", E().GetActiveScene());
        go->AddComponent<engine::RectTransform>();
        list = go->AddComponent<UI_SongListFull>();
        list->songDataManager = &library;
    }
    ~SongListFullTest() override { engine::PreferenceStore::ResetDefault(); }

    RuntimePackData* Pack(const std::string& id, int unlockMethod) {
        auto pack = std::make_shared<RuntimePackData>();
        pack->id = id;
        pack->isLicenseValid = true;
        pack->unlockMethod = static_cast<Game::SongPackUnlockMethod>(unlockMethod);
        library.packDatas.push_back(pack);
        return pack.get();
    }
    RuntimeSongData* Song(const SongFacts& facts) {
        RuntimePackData* pack = nullptr;
        for (auto& p : library.packDatas)
            if (p->id == facts.pack) pack = p.get();
        auto song = std::make_shared<RuntimeSongData>();
        song->id = facts.id;
        song->title = facts.title.empty() ? facts.id : facts.title;
        song->bpm = facts.bpm;
        song->isLicenseValid = facts.licensed;
        song->passed = facts.passed;
        song->isNew = facts.isNew;
        auto group = std::make_shared<Game::RuntimeSongDataTypeDetail>();
        group->type = facts.type;
        group->songDatas.push_back(song.get());
        pack->songDatas.push_back(group);
        song->SetParentPack(pack, facts.type);
        library.songDatas.push_back(song);
        return song.get();
    }
    void Ready() {
        for (auto& p : library.packDatas) p->LoadPackComplete();
        library.IsInit = true;
    }
    static std::vector<std::string> Ids(const std::vector<RuntimeSongData*>& songs) {
        std::vector<std::string> ids;
        for (auto* s : songs) ids.push_back(s->id);
        return ids;
    }
    // The entries as ids, special cells by their kind.
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        for (const auto& item : list->items()) {
            switch (item.songItemType) {
                case SongItemType::Song:
                    out.push_back(item.songData ? item.songData->id : "?");
                    break;
                case SongItemType::Feedback:
                    out.push_back("(feedback)");
                    break;
                case SongItemType::TVMan:
                    out.push_back("(tv)");
                    break;
                case SongItemType::VIP:
                    out.push_back("(vip)");
                    break;
            }
        }
        return out;
    }
    static std::vector<SongItemFullItem> Songs(int n) {
        return std::vector<SongItemFullItem>(static_cast<size_t>(n),
                                             SongItemFullItem{SongItemType::Song, nullptr});
    }

    Game::SongSaveDataManager library;
    UI_SongListFull* list = nullptr;
};

// Worked by hand: P1 is an ordinary pack, P2 one of unlock method 2. Slot 0 (A, ordinary, P1)
// scores s0 and s5 15 each and takes s0, the earlier; slot 1 (B, P1) takes Delta (12) over the
// titled-again s1; slot 2 (C) Beta, slot 3 (A) s5, slot 4 (B, a method-2 slot for P2) Gamma with
// 11 against s1's 4, and s1 comes last.
TEST_F(SongListFullTest, TheMixedOrderAlternatesDifficultiesAndPacksAndIsBuiltOnce) {
    Pack("P1", 0);
    Pack("P2", 2);
    Song({"s0", "Alpha", "P1", SongPackType::A});
    Song({"s1", "Alpha", "P1", SongPackType::B});
    Song({"s2", "Beta", "P1", SongPackType::C});
    Song({"s3", "Gamma", "P2", SongPackType::A});
    Song({"s4", "Delta", "P2", SongPackType::B});
    Song({"s5", "Eps", "P1", SongPackType::A});
    // Before the library is ready the list is empty and nothing is kept.
    EXPECT_TRUE(list->GetMixedDefaultList().empty());
    Ready();
    const std::vector<std::string> order{"s0", "s4", "s2", "s5", "s3", "s1"};
    EXPECT_EQ(Ids(list->GetMixedDefaultList()), order);
    // A song added afterwards changes nothing: the order is built once.
    Song({"s6", "Zeta", "P1", SongPackType::C});
    EXPECT_EQ(Ids(list->GetMixedDefaultList()), order);
}

TEST_F(SongListFullTest, WithoutAPackOfMethodTwoOnlyTitleDifficultyAndMethodDecide) {
    Pack("P1", 0);
    Pack("P3", 0);
    Song({"a", "", "P3", SongPackType::B});
    Song({"b", "", "P1", SongPackType::A});
    Song({"c", "", "P3", SongPackType::A});
    Ready();
    // Slot 0 (A, P1): b 15, c 14. Slot 1 (B, P3): a 15. Slot 2: c.
    EXPECT_EQ(Ids(list->GetMixedDefaultList()), (std::vector<std::string>{"b", "a", "c"}));
}

// A library with songs locked, passed without a licence, new, and in a pack of method 2 (whose
// songs are open while the pack is): each tab filters and sorts it.
TEST_F(SongListFullTest, EachTabFiltersAndSortsTheMixedOrder) {
    Pack("P1", 0);
    Pack("P2", 2);
    Song({"a", "", "P1", SongPackType::A, 100});
    Song({"b", "", "P1", SongPackType::B, 120, false, true});        // passed, no licence
    Song({"c", "", "P1", SongPackType::C, 90, false});               // locked
    Song({"d", "", "P2", SongPackType::A, 140, true, false, true});  // new
    Song({"e", "", "P2", SongPackType::C, 110});
    Song({"f", "", "P2", SongPackType::B, 130, false});  // open through its pack
    Ready();
    const auto mixed = Ids(list->GetMixedDefaultList());
    auto inMixedOrder = [&](std::vector<std::string> ids) {
        std::vector<std::string> out;
        for (const auto& id : mixed)
            if (std::find(ids.begin(), ids.end(), id) != ids.end()) out.push_back(id);
        return out;
    };
    struct Case {
        int tab;
        std::vector<std::string> expected;
    };
    std::vector<std::string> notNewFirst = inMixedOrder({"a", "b", "e", "f"});
    notNewFirst.push_back("d");
    for (const Case& c : {Case{0, inMixedOrder({"a", "d", "e"})}, Case{1, notNewFirst},
                          Case{2, {"(feedback)"}}, Case{3, {"e", "d"}},
                          Case{4, {"e", "f", "b", "d", "a"}}, Case{5, {"d", "f", "e", "a", "b"}}}) {
        list->ShowTab(c.tab);
        EXPECT_EQ(Entries(), c.expected) << "tab " << c.tab;
    }
    // Another tab index changes nothing.
    list->ShowTab(6);
    list->ShowTab(-1);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"d", "f", "e", "a", "b"}));
}

TEST_F(SongListFullTest, SpecialCellsComeEveryNinthEntryOfAListLongerThan41) {
    list->DoUpdateData(Songs(41));
    EXPECT_EQ(list->DataCount(), 41);
    for (const auto& item : list->items()) EXPECT_EQ(item.songItemType, SongItemType::Song);

    list->DoUpdateData(Songs(42));
    ASSERT_EQ(list->DataCount(), 48);
    std::vector<int> special;
    std::vector<SongItemType> kinds;
    for (int i = 0; i < list->DataCount(); ++i) {
        const auto type = list->items()[static_cast<size_t>(i)].songItemType;
        if (type != SongItemType::Song) {
            special.push_back(i);
            kinds.push_back(type);
        }
    }
    EXPECT_EQ(special, (std::vector<int>{0, 9, 18, 27, 36, 45}));
    // The default kinds in turn, the sixth wrapping to the first.
    EXPECT_EQ(kinds, (std::vector<SongItemType>{SongItemType::Feedback, SongItemType::TVMan,
                                                SongItemType::Feedback, SongItemType::TVMan,
                                                SongItemType::Feedback, SongItemType::Feedback}));

    list->DoUpdateData({});
    EXPECT_EQ(Entries(), (std::vector<std::string>{"(feedback)"}));
}

TEST_F(SongListFullTest, ThePlatformPreferencePicksTheOtherSpecialCellOrder) {
    list->SongItemTypeSettingAdFirst = {SongItemType::VIP, SongItemType::TVMan};
    engine::PreferenceStore::Default()->SetInt(UI_SongListFull::kNativeAdOrTVPackKey, 1);
    list->DoUpdateData(Songs(42));
    EXPECT_EQ(list->items()[0].songItemType, SongItemType::VIP);
    EXPECT_EQ(list->items()[9].songItemType, SongItemType::TVMan);
    EXPECT_EQ(list->items()[18].songItemType, SongItemType::VIP);
}

}  // namespace
