/*
 * Builds song packs in memory, shows notification dots of different kinds and checks whether their
 * marks become active. A test sets up packs and the current selection in the library, creates a
 * dot, then shows it, which registers it in a static list and evaluates its rule against that
 * library. Refresh evaluates the registered dots again, and a dot stays registered until it leaves
 * or, if destroyed, until a refresh drops it. Two tests run tables of cases for the rules; the
 * others cover marks, registration and leaving.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/SongFixture.h"
#include "game/screens/UI_Notify.h"
#include "game/screens/UI_PackItem.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "support/IdleRunData.h"
#include "utility/singletons/RoutineManager.h"

namespace {

using Game::RuntimePackData;
using Game::RuntimeSongData;
using Game::SongPackType;
using Game::UI_Notify;
using Game::UI_NotifyVisuals;
using Kind = Game::UI_Notify::NotifyType;

// A library of packs made in memory, the library of a booted application controller, and dots
// whose mark is one child object.
class NotifyTest : public game_test::SongTest {
  protected:
    NotifyTest() {
        // The controller works on its own copy of the asset.
        engine::TypeRegistry::Global()
            .Class<testing_support::IdleRunData>("Test.IdleRun")
            .Base<QuillbeamGames::GameSystem::AssetGamePlayData>();
        // The type registration above has to come first, because booting copies the asset through
        // it. The scene callback supplies the routine manager, and one frame runs before the
        // library is fetched.
        auto* controller = Boot({std::make_shared<testing_support::IdleRunData>()}, {Library({})},
                                [](engine::Scene& s) {
                                    engine::GameObject::Create("Systems", &s)
                                        ->AddComponent<QuillbeamGames::RoutineManager>();
                                });
        E().Step(1.0f / 60.0f);
        library = controller->GetAssetLifeCycle<Game::SongSaveDataManager>();
        // Select writes through this status, so it must exist. One that the boot has already made
        // is kept; a new one needs its pointer back to the library.
        if (!library->songListStatus) {
            library->songListStatus = std::make_shared<Game::SongListStatus>();
            library->songListStatus->songSaveDataManager = library;
        }
    }

    // A pack with a group of each given type, `songs` songs a group, all available.
    RuntimePackData* AddPack(const std::string& id, std::vector<SongPackType> types,
                             int songs = 2) {
        auto pack = std::make_shared<RuntimePackData>();
        pack->id = id;
        pack->isLicenseValid = true;
        for (auto type : types) {
            auto group = std::make_shared<Game::RuntimeSongDataTypeDetail>();
            group->type = type;
            for (int i = 0; i < songs; ++i) {
                auto song = std::make_shared<RuntimeSongData>();
                // The id joins pack, type number and song index, so songs of different groups stay
                // distinct: for a type of value 1, the second song of EDM is "EDM_11".
                song->id = id + "_" + std::to_string(static_cast<int>(type)) + std::to_string(i);
                song->isLicenseValid = true;
                song->isUnlockByDefault = true;
                // Songs start as not new, so a dot that depends on new songs stays hidden until a
                // test marks one.
                song->isNew = false;
                song->SetParentPack(pack.get(), type);
                // The group keeps a plain pointer; the shared pointer pushed into the library's
                // own list on the next line is what keeps the song alive after this loop.
                group->songDatas.push_back(song.get());
                library->songDatas.push_back(song);
            }
            pack->songDatas.push_back(group);
        }
        // Called once the groups and their songs are in place, and before the library can see the
        // pack.
        pack->LoadPackComplete();
        library->packDatas.push_back(pack);
        // Stays valid after return because the library now shares ownership of the pack.
        return pack.get();
    }
    // Marks each song of the group as passed and leaves the group's progress alone. The pack must
    // have been built with this type, as the group is used without a null check.
    void Clear(RuntimePackData& pack, SongPackType type) {
        for (auto* song : pack.GetGroup(type)->songDatas) song->passed = true;
    }
    // Sets the id without looking it up, which lets a test select a pack that does not exist.
    void Select(const std::string& packId, SongPackType type) {
        library->songListStatus->currentPackId = packId;
        library->songListStatus->currentSongPackType = type;
    }

    // A dot of that kind, shown (registered and evaluated).
    UI_NotifyVisuals* Dot(Kind kind) {
        auto* go = engine::GameObject::Create("Dot", E().GetActiveScene());
        auto* mark = engine::GameObject::CreateChild("Mark", go);
        // Starts inactive, so a mark found active later was switched on by the evaluation.
        mark->SetActive(false);
        auto* dot = go->AddComponent<UI_NotifyVisuals>();
        dot->notifyType = kind;
        dot->notifyObjects.emplace_back(mark);
        dot->notifyObjects.emplace_back(nullptr);  // an empty entry is skipped
        return dot;
    }
    // Looks at the first mark only and needs a non-empty list. activeSelf is the mark's own flag,
    // whatever the state of its parents.
    static bool Shown(const UI_NotifyVisuals* dot) {
        return dot->notifyObjects.front().Get()->activeSelf();
    }
    // Runs the two show callbacks in page order; together they register the dot and evaluate it.
    // Each call adds an entry, even for a dot already registered.
    static void Show(UI_Notify* dot) {
        dot->OnBeforeShow();
        dot->OnStartShow();
    }

    // Borrowed from the booted controller and set in the constructor, before any helper can use
    // it.
    Game::SongSaveDataManager* library = nullptr;
};

TEST_F(NotifyTest, EachKindShowsByItsRuleForTheCurrentPackAndDifficulty) {
    // EDM is the selected pack, with three difficulties to switch between; Rock serves as the
    // other pack.
    auto* edm = AddPack("EDM", {SongPackType::A, SongPackType::B, SongPackType::C});
    auto* rock = AddPack("Rock", {SongPackType::A});
    struct Case {
        const char* what;
        std::function<void()> state;
        Kind kind;
        bool shown;
    };
    // The cases share the same packs, so each starts from this state: nothing new or passed, EDM
    // unlocked and selected at A, and the tutorial key absent, which counts as a hint not yet
    // clicked.
    auto reset = [&] {
        for (auto& song : library->songDatas) {
            song->isNew = false;
            song->passed = false;
        }
        edm->isLicenseValid = true;
        Select("EDM", SongPackType::A);
        EntityToPrefs::PrefsProvider::DeleteKey("PP_ClickPackTutorial");
    };
    // Marks the last song of the group, so a rule that looked only at the first one would fail.
    auto newSong = [&](RuntimePackData* pack, SongPackType type) {
        pack->GetGroup(type)->songDatas.back()->isNew = true;
    };
    // The states are stored as functions and run later, one per case, after the reset. They hold
    // references to the packs and helpers above, which outlive the loop.
    const std::vector<Case> cases = {
        {"a song dot, a new song", [&] { newSong(edm, SongPackType::A); }, Kind::Song, false},
        {"a gacha dot", [] {}, Kind::Skin_Gacha_Free, false},
        {"a VIP dot", [] {}, Kind::VIP, false},
        {"no kind", [&] { newSong(edm, SongPackType::A); }, Kind::None, false},
        {"a kind past the last", [] {}, static_cast<Kind>(18), false},
        {"a negative kind", [] {}, static_cast<Kind>(-1), false},
        {"battle, hint not clicked", [] {}, Kind::Battle, true},
        {"battle, hint clicked",
         [] { EntityToPrefs::PrefsProvider::SetInt("PP_ClickPackTutorial", 1); }, Kind::Battle,
         false},
        {"song list, nothing new", [] {}, Kind::SongList, false},
        {"song list, a new song", [&] { newSong(rock, SongPackType::A); }, Kind::SongList, true},
        {"battle switch, A and B cleared, at A",
         [&] {
             // C keeps its uncleared songs, so from A there is still another difficulty worth
             // switching to.
             Clear(*edm, SongPackType::A);
             Clear(*edm, SongPackType::B);
         },
         Kind::Difficulty_Switch_Battle, true},
        {"battle switch, all cleared",
         [&] {
             Clear(*edm, SongPackType::A);
             Clear(*edm, SongPackType::B);
             Clear(*edm, SongPackType::C);
         },
         Kind::Difficulty_Switch_Battle, false},
        {"battle switch, A and B cleared, at C",
         [&] {
             // The same songs are cleared as in the first switch case, but the one difficulty left
             // open is now the selected one, so the dot has nowhere to point.
             Clear(*edm, SongPackType::A);
             Clear(*edm, SongPackType::B);
             Select("EDM", SongPackType::C);
         },
         Kind::Difficulty_Switch_Battle, false},
        {"battle switch, no pack of the current id",
         [&] {
             // B and C are still open, so only the id without a pack keeps this dot hidden.
             Clear(*edm, SongPackType::A);
             Select("Gone", SongPackType::A);
         },
         Kind::Difficulty_Switch_Battle, false},
        {"song-list switch, new song of B, at A", [&] { newSong(edm, SongPackType::B); },
         Kind::Difficulty_Switch_SongList, true},
        {"song-list switch, new song of A only, at A", [&] { newSong(edm, SongPackType::A); },
         Kind::Difficulty_Switch_SongList, false},
        {"song-list switch, locked pack",
         [&] {
             // With a valid licence this new song of B would show the dot, as in the case at A
             // above; the lock alone hides it.
             newSong(edm, SongPackType::B);
             edm->isLicenseValid = false;
         },
         Kind::Difficulty_Switch_SongList, false},
        {"song-list switch, no pack of the current id",
         [&] {
             newSong(edm, SongPackType::B);
             Select("Gone", SongPackType::A);
         },
         Kind::Difficulty_Switch_SongList, false},
        {"pack info, new song in the current pack", [&] { newSong(edm, SongPackType::C); },
         Kind::Pack_Info_SongList, false},
        {"pack info, new song in another pack", [&] { newSong(rock, SongPackType::A); },
         Kind::Pack_Info_SongList, true},
        {"skin (the skin system comes later)", [] {}, Kind::Skin, false},
        {"store (the store comes later)", [] {}, Kind::Store, false},
        {"lucky draw (the draw comes later)", [] {}, Kind::LuckyDraw, false},
    };
    for (const auto& c : cases) {
        // Reset must run before the case's state, or it would wipe it out. Dots of earlier cases
        // stay registered, but each check reads only the new one.
        reset();
        c.state();
        auto* dot = Dot(c.kind);
        Show(dot);
        EXPECT_EQ(Shown(dot), c.shown) << c.what;
        // Asks the rule directly, while the check before it reads the mark, so a right answer that
        // never reached the object would still fail.
        EXPECT_EQ(dot->CheckNotify(c.kind), c.shown) << c.what;
    }
}

// The pack-entry kinds read the UI_PackItem on the dot's own object.
TEST_F(NotifyTest, PackEntryDotsShowByTheirEntrysPack) {
    // EDM needs a second difficulty for the case where a stage was passed at B while A is
    // selected.
    auto* edm = AddPack("EDM", {SongPackType::A, SongPackType::B});
    auto* rock = AddPack("Rock", {SongPackType::A});
    struct Case {
        const char* what;
        std::function<void()> state;
        RuntimePackData* entry;  // none: a dot without an entry
        Kind kind;
        bool shown;
    };
    // Clears each group's progress, since the battle cases here set that rather than the songs'
    // passed flags. EDM at A stays selected even for Rock's entries, so those cases depend on the
    // entry's own pack and the current difficulty.
    auto reset = [&] {
        for (auto& song : library->songDatas) song->isNew = false;
        for (auto* pack : {edm, rock}) {
            pack->isLicenseValid = true;
            for (auto& group : pack->songDatas) group->progress = 0;
        }
        Select("EDM", SongPackType::A);
    };
    const std::vector<Case> cases = {
        {"song list, a new song of B",
         [&] { edm->GetGroup(SongPackType::B)->songDatas[1]->isNew = true; }, edm,
         Kind::Pack_Select_Item_SongList, true},
        {"song list, nothing new", [] {}, edm, Kind::Pack_Select_Item_SongList, false},
        {"song list, a new song of another pack",
         [&] { rock->GetGroup(SongPackType::A)->songDatas[0]->isNew = true; }, edm,
         Kind::Pack_Select_Item_SongList, false},
        {"song list, locked pack with a new song",
         [&] {
             // The new song would show the dot on its own, so the result depends on the lock.
             edm->GetGroup(SongPackType::A)->songDatas[0]->isNew = true;
             edm->isLicenseValid = false;
         },
         edm, Kind::Pack_Select_Item_SongList, false},
        {"song list, no entry", [&] { edm->GetGroup(SongPackType::A)->songDatas[0]->isNew = true; },
         nullptr, Kind::Pack_Select_Item_SongList, false},
        {"battle, no stage passed", [] {}, rock, Kind::Pack_Select_Item_Battle, true},
        {"battle, a stage passed at the current difficulty",
         [&] { rock->GetGroup(SongPackType::A)->progress = 1; }, rock,
         Kind::Pack_Select_Item_Battle, false},
        {"battle, a stage passed at another difficulty",
         [&] { edm->GetGroup(SongPackType::B)->progress = 1; }, edm, Kind::Pack_Select_Item_Battle,
         true},
        {"battle, locked pack", [&] { rock->isLicenseValid = false; }, rock,
         Kind::Pack_Select_Item_Battle, false},
        {"battle, no entry", [] {}, nullptr, Kind::Pack_Select_Item_Battle, false},
    };
    for (const auto& c : cases) {
        reset();
        c.state();
        auto* dot = Dot(c.kind);
        // The entry has to be on the object, with its pack set, before Show evaluates the dot. A
        // case without an entry adds no component and expects a hidden mark.
        if (c.entry) dot->gameObject()->AddComponent<Game::UI_PackItem>()->SetPackData(c.entry);
        Show(dot);
        EXPECT_EQ(Shown(dot), c.shown) << c.what;
    }
}

TEST_F(NotifyTest, RefreshReEvaluatesTheShownDotsAndDropsDestroyedOnes) {
    auto* edm = AddPack("EDM", {SongPackType::A});
    AddPack("Rock", {SongPackType::A});
    // With Rock selected, EDM's new song belongs to another pack, which is what the pack-info dot
    // needs; the song-list dot shows for it as well.
    Select("Rock", SongPackType::A);
    auto* song = edm->GetGroup(SongPackType::A)->songDatas.front();
    song->isNew = true;
    auto* list = Dot(Kind::SongList);
    auto* info = Dot(Kind::Pack_Info_SongList);
    auto* gone = Dot(Kind::SongList);
    Show(list);
    Show(info);
    Show(gone);
    EXPECT_TRUE(Shown(list));
    EXPECT_TRUE(Shown(info));
    engine::EngineObject::DestroyImmediate(gone->gameObject());
    // Destroying the object does not unregister its dot: the entry remains, so the next refresh
    // has to cope with a dead one.
    ASSERT_EQ(UI_Notify::avaliableNotify().size(), 3u);
    // Seeing the song refreshes every dot: none of them has a new song to show any more.
    song->SetUsed();
    EXPECT_FALSE(Shown(list));
    EXPECT_FALSE(Shown(info));
    // 3 entries less the destroyed one. The two dots that are now hidden stay registered, since
    // hiding a mark is not leaving the page.
    EXPECT_EQ(UI_Notify::avaliableNotify().size(), 2u);
}

TEST_F(NotifyTest, ADotWhoseDataNamesNoObjectTakesItsChildDotAsItsMark) {
    auto* edm = AddPack("EDM", {SongPackType::A});
    // Gives the song-list dot a reason to show, so whichever mark it uses must light up.
    edm->GetGroup(SongPackType::A)->songDatas.front()->isNew = true;
    struct Case {
        const char* what;
        bool named;     // the data names a mark of its own
        bool childDot;  // the object has a child "Dot"
    };
    const Case cases[] = {
        {"no named mark, a child Dot", false, true},
        {"a named mark and a child Dot", true, true},
        {"neither", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Added inactive, so the component wakes when the object first goes active.
        auto* go = engine::GameObject::Create("Button", E().GetActiveScene());
        go->SetActive(false);
        auto* own = engine::GameObject::CreateChild("Own", go);
        own->SetActive(false);
        engine::GameObject* child = nullptr;
        if (c.childDot) {
            child = engine::GameObject::CreateChild("Dot", go);
            child->SetActive(false);
        }
        auto* dot = go->AddComponent<UI_NotifyVisuals>();
        dot->notifyType = Kind::SongList;
        if (c.named) dot->notifyObjects.emplace_back(own);
        // Activated only after the marks are filled in and the child exists, so the waking
        // component can tell whether it has a mark of its own.
        go->SetActive(true);
        Show(dot);
        if (c.named) {
            EXPECT_TRUE(own->activeSelf());
            if (child) {
                EXPECT_FALSE(child->activeSelf()) << "the named mark alone";
            }
        } else if (c.childDot) {
            EXPECT_TRUE(child->activeSelf());
        } else {
            // With no mark to be had, the list stays empty instead of gaining an empty entry, and
            // Show still has to run through.
            EXPECT_TRUE(dot->notifyObjects.empty());
        }
        // Takes the dot out of the shared list, so it does not stay registered into the next case.
        dot->OnBeforeLeave();
    }
}

TEST_F(NotifyTest, ADotThatLeftWaitsForItsNextShow) {
    auto* edm = AddPack("EDM", {SongPackType::A});
    auto* song = edm->GetGroup(SongPackType::A)->songDatas.front();
    auto* dot = Dot(Kind::SongList);
    Show(dot);
    EXPECT_FALSE(Shown(dot));
    // Leaving removes the entry, so the refresh below passes this dot by even though a new song
    // now exists. Its mark catches up at the next Show.
    dot->OnBeforeLeave();
    EXPECT_TRUE(UI_Notify::avaliableNotify().empty());
    song->isNew = true;
    UI_Notify::Refresh();
    EXPECT_FALSE(Shown(dot)) << "not on a shown page: not updated";
    Show(dot);
    EXPECT_TRUE(Shown(dot));
    // The page change after the show evaluates it again as well.
    song->isNew = false;
    // Evaluates the dot without a call to Refresh or another Show, so the mark goes out as soon as
    // the song is no longer new.
    dot->OnChangedPage();
    EXPECT_FALSE(Shown(dot));
}

TEST_F(NotifyTest, ADotShownTwiceLeavesOnceAtATime) {
    auto* dot = Dot(Kind::SongList);
    Show(dot);
    Show(dot);
    // Entries are not merged: two shows of one dot give two entries, and each leave takes away
    // one, so the count goes 2, 1, 0.
    EXPECT_EQ(UI_Notify::avaliableNotify().size(), 2u);
    dot->OnBeforeLeave();
    EXPECT_EQ(UI_Notify::avaliableNotify().size(), 1u);
    dot->OnBeforeLeave();
    dot->OnBeforeLeave();  // not registered: nothing happens
    EXPECT_TRUE(UI_Notify::avaliableNotify().empty());
    UI_Notify::Refresh();  // no live dots: nothing to do
}

}  // namespace
