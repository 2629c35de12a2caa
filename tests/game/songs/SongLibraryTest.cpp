/*
 * Takes the song library through its working life: loading packs and songs from content files,
 * restoring stored progress and choices, reading badges, unlocking songs, switching pack and
 * difficulty, and loading audio and covers on demand. Tests write small content files or use the
 * shipped ones, then start the library with Init and step engine frames, or run the
 * PrepareBuiltInPacks routine to its end. Files and stored values have to be in place before that
 * start. The loading counters and overlay hooks are static members of SongSaveDataManager, so they
 * belong to no single library.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Texture2D.h"
#include "game/SongFixture.h"
#include "game/analytics/AnalyticsManager.h"

using namespace Game;

namespace {

// A coroutine that yields once and then ends, so whoever waits for it has a real wait and not an
// immediate return.
engine::Block OneFrameShow() {
    co_yield nullptr;
}

// Adds whole packs, a bounded start-up loop and an analytics recorder to the song fixture. The
// recorder's list is also open to the tests, which push event names into it to check the order of
// both kinds together.
class SongLibrary : public game_test::SongTest {
  protected:
    // Writes a pack "P<n>" whose groups hold the given numbers of songs (types 0, 1, 2...).
    void WritePack(const std::string& id, std::vector<int> groupSizes) {
        std::string groups;
        // The group index is used both as the difficulty number and in the song ids: {2, 1} under
        // "P1" gives P1_0_0 and P1_0_1 in group 0 and P1_1_0 in group 1.
        for (size_t g = 0; g < groupSizes.size(); ++g) {
            std::string songs;
            for (int s = 0; s < groupSizes[g]; ++s) {
                std::string songId = id + "_" + std::to_string(g) + "_" + std::to_string(s);
                Write("Songs/" + songId + ".json", SongJson(songId));
                // The comma goes in front of every entry but the first, so the list stays valid
                // JSON for any group size, including 0.
                songs += std::string(songs.empty() ? "" : ",") + "\"Songs/" + songId + ".json\"";
            }
            groups += std::string(groups.empty() ? "" : ",") + Group(static_cast<int>(g), songs);
        }
        // The library is given pack ids only and finds the file by them: "P1" stands for
        // PackData/P1.json.
        Write("PackData/" + id + ".json", PackJson(id, groups));
    }

    // Starts the library on the routine host and steps frames until it is ready.
    int InitAndLoad(SongSaveDataManager& library, int maxFrames = 1000) {
        library.Init();
        int frames = 0;
        // Loading goes on over frames after Init returns, so frames have to be stepped here. The
        // limit turns a load that never ends into failed checks instead of a hang. A result of 0
        // means that Init itself made the library ready.
        while (!library.IsInit && frames < maxFrames) {
            E().Step(1.0f / 60.0f);
            ++frames;
        }
        return frames;
    }

    std::vector<std::string> events;
    void RecordAnalytics() {
        // The lambda captures the fixture, so it may be called only while this test object lives.
        AnalyticsManager::LogCustomEventImpl = [this](const std::string& name,
                                                      const AnalyticsManager::Parameters& p) {
            std::string line = name;
            // Each value has to hold a std::string, because any_cast throws on another type. A
            // line reads like "Change_Pack PackID=X", with the keys in the order the container
            // yields them.
            for (const auto& [key, value] : p)
                line += " " + key + "=" + std::any_cast<std::string>(value);
            events.push_back(line);
        };
    }
};

}  // namespace

TEST_F(SongLibrary, WithNoPacksItIsReadyAtOnceWithNoProgress) {
    auto library = Library({});
    EXPECT_EQ(InitAndLoad(*library), 0);
    EXPECT_TRUE(library->IsInit);
    EXPECT_EQ(SongSaveDataManager::LoadingProccess(), 0.0f);
    ASSERT_NE(library->songListStatus, nullptr);
    // With nothing stored, the status starts on this pack id and on A, even though the library
    // holds no such pack.
    EXPECT_EQ(library->songListStatus->currentPackId, "Pack_01_EDM");
    EXPECT_EQ(library->songListStatus->currentSongPackType, SongPackType::A);
}

TEST_F(SongLibrary, LoadsPacksAndSongsInOrderWithTheirStoredMembers) {
    WritePack("P1", {2, 1});
    WritePack("P2", {1});
    // Song members are stored under the song's id, group members under the pack id and the
    // difficulty letter, here "P1_A". Both have to be written before loading, which copies them
    // into the records.
    provider->SetString("__entity.RuntimeSongData.P1_0_1.passed", "__bool.True");
    provider->SetInt("__entity.RuntimeSongDataTypeDetail.P1_A.progress", 1);
    auto library = Library({"P1", "P2"});
    InitAndLoad(*library);
    ASSERT_EQ(library->packDatas.size(), 2u);
    ASSERT_EQ(library->songDatas.size(), 4u);
    EXPECT_EQ(library->songDatas[0]->id, "P1_0_0");
    // songDatas is one flat list, by pack and then by group: 0 and 1 are group 0 of P1, 2 is its
    // group 1, and 3 is the song of P2.
    EXPECT_EQ(library->songDatas[2]->songPackType, SongPackType::B);
    auto* pack = library->GetPackData("P1");
    ASSERT_NE(pack, nullptr);
    EXPECT_TRUE(pack->IsBuiltIn());
    EXPECT_EQ(pack->songDatas[0]->id, "P1_A");
    EXPECT_EQ(pack->songDatas[0]->progress, 1);
    EXPECT_EQ(pack->runtimeSongDatas.at(SongPackType::A).size(), 2u);
    auto* song = library->GetSongData("P1_0_1");
    ASSERT_NE(song, nullptr);
    EXPECT_TRUE(song->passed);
    EXPECT_EQ(song->runtimeParantPack, pack);
    EXPECT_EQ(song->songSaveDataManager, library.get());
    EXPECT_EQ(song->indexInPack(), 1);
    EXPECT_EQ(SongSaveDataManager::loadedSongCount, 4);
    // The total is an estimate and not a count: it is 48 for these two packs, though their files
    // hold only 4 songs.
    EXPECT_EQ(SongSaveDataManager::allSongCount, 48);
}

TEST_F(SongLibrary, MissingOrMalformedFilesAreLoggedAndSkippedAndLoadingStillEnds) {
    WritePack("Good", {2});
    // Overwrites one of the two songs just written, so the pack itself stays readable and loses
    // only that song.
    Write("Songs/Good_0_1.json", "{ not json");
    Write("PackData/Broken.json", R"({"id": "Broken", "songDatas": 5})");
    // An absolute path in the song list spoils the whole pack, unlike a bad song file, which costs
    // one song.
    Write("PackData/Escape.json", PackJson("Escape", Group(0, R"("/etc/passwd")")));
    // The good pack stands between bad ones, so loading has to carry on after a failure as well as
    // reach its end. "../Up" is refused for its path, and the message quotes the path built from
    // it.
    auto library = Library({"Missing", "Broken", "Good", "Escape", "../Up"});
    InitAndLoad(*library);
    EXPECT_TRUE(library->IsInit);
    ASSERT_EQ(library->packDatas.size(), 1u);
    EXPECT_EQ(library->packDatas[0]->id, "Good");
    ASSERT_EQ(library->songDatas.size(), 1u);
    EXPECT_EQ(library->songDatas[0]->id, "Good_0_0");
    EXPECT_TRUE(
        log.sink->Contains("Pack file PackData/Missing.json is missing", engine::LogLevel::Error));
    EXPECT_TRUE(log.sink->Contains("PackData/Broken.json is malformed", engine::LogLevel::Error));
    EXPECT_TRUE(
        log.sink->Contains("Song file Songs/Good_0_1.json is malformed", engine::LogLevel::Error));
    EXPECT_TRUE(log.sink->Contains("PackData/Escape.json is malformed", engine::LogLevel::Error));
    EXPECT_TRUE(log.sink->Contains("Refused content file path \"PackData/../Up.json\"",
                                   engine::LogLevel::Error));
}

TEST_F(SongLibrary, ProgressPassesOneWhenPacksHoldMoreThanTheEstimate) {
    WritePack("Big1", {30});
    WritePack("Big2", {30});
    auto library = Library({"Big1", "Big2"});
    library->Init();
    float seenBeforeEnd = 0.0f;
    for (int frame = 0; frame < 1000 && !library->IsInit; ++frame) {
        E().Step(1.0f / 60.0f);
        // Samples count only while the second pack is not yet listed, so the value is seen during
        // loading. The estimate for two packs is 48 and the files hold 60 songs, so progress goes
        // past 1 once more than 48 are loaded.
        if (library->packDatas.size() < 2)
            seenBeforeEnd = std::max(seenBeforeEnd, SongSaveDataManager::LoadingProccess());
    }
    EXPECT_GT(seenBeforeEnd, 1.0f);
    EXPECT_EQ(library->songDatas.size(), 60u);
}

TEST_F(SongLibrary, TheShippedContentHoldsThreePacksOfEighteenSongs) {
    Game::SongContent::Reset();  // the content root from the environment
    // The content root now comes from this variable, so the test stops here when it is unset
    // instead of failing later on every pack.
    ASSERT_NE(std::getenv("RIDER_CONTENT"), nullptr);
    auto library = Library({"Pack_01_EDM", "Pack_02_Chill", "Pack_03_Rock"});
    // Drives the loading routine directly to its end, with neither Init nor frame steps.
    RunToEnd(SongSaveDataManager::PrepareBuiltInPacks(library.get()));
    EXPECT_TRUE(library->IsInit);
    ASSERT_EQ(library->packDatas.size(), 3u);
    EXPECT_EQ(library->songDatas.size(), 18u);
    for (const auto& pack : library->packDatas) {
        EXPECT_TRUE(pack->IsUnlock()) << pack->id;
        // Three groups of two songs in each of the three packs make up the 18 songs above.
        EXPECT_EQ(pack->songDatas.size(), 3u) << pack->id;
        for (const auto& group : pack->songDatas)
            EXPECT_EQ(group->songDatas.size(), 2u) << group->id;
    }
    for (const auto& song : library->songDatas) {
        EXPECT_FALSE(song->normalNoteDatas.empty()) << song->id;
        EXPECT_GT(song->bpm, 0.0f) << song->id;
        // The second song of each group of the Chill and Rock packs ships locked.
        const bool locked = song->id != "" && song->id.back() == '2' && song->runtimeParantPack &&
                            song->runtimeParantPack->id != "Pack_01_EDM";
        // A song without a valid licence is kept off the list, so both checks follow the same
        // flag.
        EXPECT_EQ(song->isLicenseValid, !locked) << song->id;
        EXPECT_EQ(song->IsSongAvailableOnList(), !locked) << song->id;
    }
    EXPECT_FALSE(log.sink->Contains("", engine::LogLevel::Error));
}

TEST_F(SongLibrary, SongUnlocksAfterItsPreviousSongIsPassed) {
    Write("Songs/a.json", SongJson("a"));
    Write("Songs/b.json", SongJson("b", "a"));
    // The second argument of SongJson is the id of the previous song. No file provides "ghost",
    // and a song whose previous song cannot be found stays locked; "a" names none and is open from
    // the start.
    Write("Songs/c.json", SongJson("c", "ghost"));
    Write("PackData/P.json",
          PackJson("P", Group(0, R"("Songs/a.json","Songs/b.json","Songs/c.json")")));
    auto library = Library({"P"});
    RunToEnd(SongSaveDataManager::PrepareBuiltInPacks(library.get()));
    auto* a = library->GetSongData("a");
    auto* b = library->GetSongData("b");
    EXPECT_TRUE(a->IsUnlock());
    EXPECT_FALSE(b->IsUnlock());
    EXPECT_FALSE(library->GetSongData("c")->IsUnlock());
    EXPECT_FALSE(a->IsNextSongPassed());
    // Changing the flag in memory is enough: b looks at its previous song when asked, so nothing
    // has to be saved or reloaded in between.
    a->passed = true;
    EXPECT_TRUE(b->IsUnlock());
}

TEST_F(SongLibrary, BattleSongFollowsTheGroupProgressAndEndsAtItsCount) {
    // The pack carries the id a fresh status starts on, so it is the current pack without a call
    // to a setter.
    WritePack("Pack_01_EDM", {2});
    auto library = Library({"Pack_01_EDM"});
    InitAndLoad(*library);
    auto* group = library->GetPackData("Pack_01_EDM")->GetGroup(SongPackType::A);
    EXPECT_EQ(library->GetBattleSong(), library->GetSongData("Pack_01_EDM_0_0"));
    // The progress is used as the index of the song to play: 0 gives the first song and 1 the
    // second. At 2 it equals the number of songs, the group is finished and there is no song to
    // return.
    group->progress = 1;
    EXPECT_EQ(library->GetBattleSong(), library->GetSongData("Pack_01_EDM_0_1"));
    group->progress = 2;
    EXPECT_EQ(library->GetBattleSong(), nullptr);
}

TEST_F(SongLibrary, DifficultyAndPackSettersFallBackSaveAndRaiseTheirEventsInOrder) {
    // X has all three difficulties, Y only A and B. Every fallback below rests on C being absent
    // from Y.
    WritePack("X", {1, 1, 1});
    WritePack("Y", {1, 1});
    auto library = Library({"X", "Y"});
    InitAndLoad(*library);
    // Recording starts after loading, so the list holds only what the setters cause.
    RecordAnalytics();
    auto& status = *library->songListStatus;
    // The handlers write into the same list as the analytics recorder, which makes the order
    // between events and analytics lines visible.
    status.OnSongPackTypeChanged.Add([&] { events.push_back("OnSongPackTypeChanged"); });
    status.OnSongPackChanged.Add([&] { events.push_back("OnSongPackChanged"); });

    status.SetCurrentcurrentPackId("X");
    status.SetCurrentSongPackType(SongPackType::C);
    EXPECT_EQ(status.currentSongPackType, SongPackType::C);
    // C is selected at this point, so the move to Y has two effects: the pack changes first, then
    // the difficulty falls back to A with an analytics line and an event of its own.
    status.SetCurrentcurrentPackId("Y");
    EXPECT_EQ(status.currentSongPackType, SongPackType::A);
    // The fallback lands on A, which is already selected, so this call adds nothing to the list.
    status.SetCurrentSongPackType(SongPackType::C);  // Y has no C
    EXPECT_EQ(status.currentSongPackType, SongPackType::A);
    // The order differs by setter: a pack change raises its event before the analytics line, a
    // difficulty change logs first and raises its event afterwards.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "OnSongPackChanged", "Change_Pack PackID=X",
                          "Change_Difficulty PackID=X SongType=C", "OnSongPackTypeChanged",
                          "OnSongPackChanged", "Change_Pack PackID=Y",
                          "Change_Difficulty PackID=Y SongType=A", "OnSongPackTypeChanged"}));
    EXPECT_EQ(Stored("__entity.SongListStatus.__single.currentPackId"), "Y");
    EXPECT_EQ(Stored("__entity.SongListStatus.__single.currentSongPackType"), "A");

    // Sets the field directly, past the setter and its fallback. SwitchSongPack then moves from
    // Last to A, from A to B, and from B back to A, because the next one, C, is not in Y.
    status.currentSongPackType = SongPackType::Last;
    status.SwitchSongPack();
    EXPECT_EQ(status.currentSongPackType, SongPackType::A);
    status.SwitchSongPack();
    EXPECT_EQ(status.currentSongPackType, SongPackType::B);
    status.SwitchSongPack();  // Y has no C
    EXPECT_EQ(status.currentSongPackType, SongPackType::A);
}

TEST_F(SongLibrary, TheStoredChoiceIsLoadedAtInit) {
    provider->SetString("__entity.SongListStatus.__single.currentPackId", "Pack_03_Rock");
    provider->SetString("__entity.SongListStatus.__single.currentSongPackType", "C");
    auto library = Library({});
    // The stored choice is restored within Init, before any frame is stepped. The pack id is kept
    // even though this library holds no packs.
    library->Init();
    EXPECT_EQ(library->songListStatus->currentPackId, "Pack_03_Rock");
    EXPECT_EQ(library->songListStatus->currentSongPackType, SongPackType::C);
    EXPECT_EQ(library->songListStatus->songSaveDataManager, library.get());
}

TEST_F(SongLibrary, BadgesAreReadFromTheStoreOnceLoaded) {
    provider->SetString("PP_SongBadge",
                        R"([{"songId": "s1", "colorHex": "#00FF00", "i2Key": "Badge/New"}])");
    auto library = Library({});
    InitAndLoad(*library);
    ASSERT_NE(library->GetSongBadge("s1"), nullptr);
    EXPECT_EQ(library->GetSongBadge("s1")->i2Key, "Badge/New");
    EXPECT_EQ(library->GetSongBadge("s2"), nullptr);

    // A second library meets text that is not JSON: its badge list stays empty and loading still
    // runs to its end.
    provider->SetString("PP_SongBadge", "{broken");
    auto other = Library({});
    RunToEnd(SongSaveDataManager::PrepareBuiltInPacks(other.get()));
    EXPECT_TRUE(other->songBadge.empty());
    EXPECT_TRUE(log.sink->Contains("Song badges under PP_SongBadge cannot be read",
                                   engine::LogLevel::Error));
}

TEST_F(SongLibrary, BadgeListsOfTheWrongShapeAreLoggedAndEntriesThatAreNoRecordsPassedOver) {
    // Entries that are not objects are skipped, so the first list yields 1 badge out of 4 entries.
    // A known field of the wrong type, such as a number for songId or null for colorHex, refuses
    // the whole list. So do a top level that is no list, broken text under an unknown key, and
    // anything after the list.
    const struct {
        const char* stored;
        size_t badges;  // 0: the list is refused with an error
    } cases[] = {
        {R"([1, "x", {"songId": "s1"}, null])", 1},
        {R"([{"songId": "s1", "extra": {"any": [1, 2]}}, {"songId": "s2"}])", 2},
        {R"([{"songId": 5}])", 0},
        {R"([{"songId": "s1", "colorHex": null}])", 0},
        {R"({"songId": "s1"})", 0},
        {R"([{"songId": "s1", "extra": [1 2]}])", 0},
        {R"([] [])", 0},
    };
    for (const auto& c : cases) {
        // Every refusal logs the same message, so one left over from the case before would hide a
        // missing or an unwanted error.
        log.sink->Clear();
        provider->SetString("PP_SongBadge", c.stored);
        auto library = Library({});
        RunToEnd(SongSaveDataManager::PrepareBuiltInPacks(library.get()));
        EXPECT_EQ(library->songBadge.size(), c.badges) << c.stored;
        // Compares in both directions: a refused list has to log the error, and a list with merely
        // skipped entries must not.
        EXPECT_EQ(log.sink->Contains("Song badges under PP_SongBadge cannot be read",
                                     engine::LogLevel::Error),
                  c.badges == 0)
            << c.stored;
    }
}

TEST_F(SongLibrary, DisplayNamesAndTextColoursByDifficulty) {
    auto library = Library({});
    // The blue part 0.5 * 255 = 127.5 rounds up to 128, which is hex 80. The table has two rows,
    // so C is past its end and reads as white.
    library->hardTypeTextColor = {engine::Color(1, 0, 0.5f), engine::Color(0, 1, 0)};
    EXPECT_EQ(library->GetPackTypeTextColorHex(SongPackType::A), "FF0080");
    EXPECT_EQ(library->GetPackTypeTextColorHex(SongPackType::B), "00FF00");
    EXPECT_EQ(library->GetPackTypeTextColorHex(SongPackType::C), "FFFFFF");
    EXPECT_EQ(SongSaveDataManager::GetSongTypeDisplayName(SongPackType::A), "Easy");
    EXPECT_EQ(SongSaveDataManager::GetSongTypeDisplayName(SongPackType::B), "Normal");
    EXPECT_EQ(SongSaveDataManager::GetSongTypeDisplayName(SongPackType::C), "Hard");
    // Last has no name of its own and shares that of A.
    EXPECT_EQ(SongSaveDataManager::GetSongTypeDisplayName(SongPackType::Last), "Easy");
}

TEST_F(SongLibrary, AFailedAudioLoadIsNotCachedAndTheOverlayAlwaysLeaves) {
    std::vector<std::string> overlay;
    // Both hooks capture the local list by reference, so they must not be called after this test
    // returns.
    SongSaveDataManager::ShowOverlayPage = [&](const std::string& page) -> engine::Block {
        overlay.push_back("show " + page);
        return OneFrameShow();
    };
    SongSaveDataManager::LeaveOverlayPage = [&](const std::string& page) {
        overlay.push_back("leave " + page);
    };
    Game::SongContent::Reset();  // the shipped content and the streaming loader
    const std::string ok = "Audio/Pack_01_EDM/EDM_A_01.ogg";
    auto library = Library({});
    int completed = 0;
    library->LoadAudio("Audio/missing.ogg", true, 0.25f, false, [&] { ++completed; });
    library->LoadAudio(ok, true, 0.25f, false, [&] { ++completed; });
    auto stopped = library->LoadAudio(ok, true, 0.25f, false, [&] { ++completed; });
    // Stopped before any frame is stepped, so its callback never runs. Its overlay was already
    // shown by the LoadAudio call and still has to be taken down, or the page would stay on
    // screen.
    QuillbeamGames::RoutineManager::Instance()->StopCoroutine(stopped);
    // Sixty steps make one second, well past the 0.25 seconds given to each load.
    for (int i = 0; i < 60; ++i) E().Step(1.0f / 60.0f);
    // The failed load reports completion just like the good one, so callers learn that loading
    // ended, not that it succeeded. The stopped one adds nothing.
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(library->GetAudioClip("Audio/missing.ogg"), nullptr);
    // A null clip could also come from an empty entry in the cache; the count shows that no entry
    // was made.
    EXPECT_EQ(library->cachedAudioClip.count("Audio/missing.ogg"), 0u);
    ASSERT_NE(library->GetAudioClip(ok), nullptr);
    EXPECT_EQ(library->GetAudioClip(ok)->loadType(), engine::AudioClipLoadType::Streaming);
    EXPECT_EQ(std::count(overlay.begin(), overlay.end(), "show LazyLoading"), 3);
    EXPECT_EQ(std::count(overlay.begin(), overlay.end(), "leave LazyLoading"), 3);
}

TEST_F(SongLibrary, ACoverArrivingEarlyWaitsTheMinimumLoadingTime) {
    // This loader returns an object at once, so the minimum time is what holds the callback back.
    SongContent::TextureLoader = [](const std::filesystem::path&) {
        return std::make_shared<engine::EngineObject>();
    };
    // The content is no picture, which does not matter here because the loader above never opens
    // the file.
    Write("Covers/a.png", "x");
    auto library = Library({});
    bool done = false;
    library->LoadImage("Covers/a.png", true, 0.3f, false, [&] { done = true; });
    int frames = 0;
    while (!done && frames < 200) {
        E().Step(0.05f);
        ++frames;
    }
    EXPECT_TRUE(done);
    // Six steps of 0.05 reach the minimum of 0.3 seconds. The upper limit of 0.45 leaves room for
    // three more steps, so the wait may not run on much longer than asked.
    EXPECT_GE(frames * 0.05f, 0.3f);
    EXPECT_LE(frames * 0.05f, 0.45f);
    EXPECT_NE(library->GetTexture2D("Covers/a.png"), nullptr);
}

TEST_F(SongLibrary, ShippedCoversDecodeIntoTexturesAndABrokenOneIsNotCached) {
    Game::SongContent::Reset();  // the shipped content and the default loaders
    auto library = Library({});
    int done = 0;
    library->LoadImage("Covers/Pack_01_EDM.png", true, 0.1f, false, [&] { ++done; });
    // This file exists under a permitted path but is no picture, so it is the decoding that fails.
    library->LoadImage("PackData/Pack_01_EDM.json", true, 0.1f, false, [&] { ++done; });
    for (int i = 0; i < 30; ++i) E().Step(1.0f / 60.0f);
    EXPECT_EQ(done, 2);
    // The cache hands out a base type; the cast gives null for anything but a real texture, and
    // the assertion then stops the test before the width is read.
    auto cover = std::dynamic_pointer_cast<engine::Texture2D>(
        library->GetTexture2D("Covers/Pack_01_EDM.png"));
    ASSERT_NE(cover, nullptr);
    EXPECT_GT(cover->width(), 2);
    EXPECT_EQ(library->GetTexture2D("PackData/Pack_01_EDM.json"), nullptr);
    EXPECT_TRUE(log.sink->Contains("Cannot load cover", engine::LogLevel::Error));
}
