/*
 * Tests the song records and their file reader without building a library: note positions, scores,
 * saved members, badges, and which JSON texts SongFileReader accepts. ReadSong and ReadPack fill a
 * record from text and, on bad input, return false with a reason. The case tables mark the border
 * between what is skipped, such as unknown keys, and what makes a file malformed, such as unsafe
 * paths, wrong types and numbers that do not fit. Members like isNew and passed do not come from
 * the file but from the preferences store, under a key built from the record's id.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/localization/LocalizationManager.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "game/SongFixture.h"
#include "game/songs/NormalNoteData.h"
#include "game/songs/SongBadge.h"
#include "game/songs/SongFileReader.h"

using namespace Game;

namespace {

class SongRecords : public game_test::SongTest {};

// The track is a plain int so that the table can also hold numbers that name no track.
struct TrackCase {
    int track;
    engine::Vector3 point;
};

}  // namespace

TEST_F(SongRecords, EachTrackMapsToItsGridPointAndOtherValuesToTheOrigin) {
    // Tracks 0 to 8 run row by row from the upper left: x is track % 3 - 1 and y is 1 - track / 3,
    // so track 5 gives (1, 0). The numbers 9, -1 and 42 are off the grid and end at the origin,
    // the same point as the centre track 4.
    const TrackCase cases[] = {{0, {-1, 1, 0}}, {1, {0, 1, 0}}, {2, {1, 1, 0}},   {3, {-1, 0, 0}},
                               {4, {0, 0, 0}},  {5, {1, 0, 0}}, {6, {-1, -1, 0}}, {7, {0, -1, 0}},
                               {8, {1, -1, 0}}, {9, {0, 0, 0}}, {-1, {0, 0, 0}},  {42, {0, 0, 0}}};
    for (const auto& c : cases) {
        auto p =
            NormalNoteData::GetDestinationPointByNoteTrack(static_cast<NormalNoteTrack>(c.track));
        EXPECT_EQ(p.x, c.point.x) << "track " << c.track;
        EXPECT_EQ(p.y, c.point.y) << "track " << c.track;
        EXPECT_EQ(p.z, 0.0f) << "track " << c.track;
    }
    NormalNoteData byTrack(2.5f, NormalNoteTrack::RightButtom);
    EXPECT_EQ(byTrack.beatTime, 2.5f);
    EXPECT_EQ(byTrack.destinationPos.x, 1.0f);
    EXPECT_EQ(byTrack.destinationPos.y, -1.0f);
    // This constructor takes x and y as they are, on the grid or between its points, and leaves z
    // at 0.
    NormalNoteData free(1.0f, 0.25f, -0.5f);
    EXPECT_EQ(free.destinationPos.x, 0.25f);
    EXPECT_EQ(free.destinationPos.z, 0.0f);
}

TEST_F(SongRecords, ScoreReadsClampedAndWritesTheClampBackWithoutSaving) {
    RuntimeSongData song;
    song.id = "S1";
    song.score = 150000.0f;
    // Reading changes the record: Score() limits the value to 0..100000 and puts the result back
    // into the field, so 150000 is gone after this call.
    EXPECT_EQ(song.Score(), 100000.0f);
    EXPECT_EQ(song.score, 100000.0f);
    song.score = -3.0f;
    EXPECT_EQ(song.Score(), 0.0f);
    // NaN compares false with both limits, so a plain clamp would let it through; it has to come
    // out as 0.
    song.score = std::nanf("");
    EXPECT_EQ(song.Score(), 0.0f);
    // The limited value stays in memory only; reading a score must not write to the store.
    EXPECT_EQ(Stored("__entity.RuntimeSongData.S1.score"), "<none>");
}

TEST_F(SongRecords, PackScoreIsTheCeilingOfTheGroupSum) {
    RuntimePackData pack;
    // Songs can only be added to a group that the pack already lists, so the group for B is made
    // by hand first.
    auto group = std::make_shared<RuntimeSongDataTypeDetail>();
    group->type = SongPackType::B;
    pack.songDatas.push_back(group);
    RuntimeSongData a, b;
    a.score = 10.2f;
    b.score = 20.3f;
    pack.AddSongToGroup(SongPackType::B, &a);
    pack.AddSongToGroup(SongPackType::B, &b);
    pack.AddSongToGroup(SongPackType::C, &a);  // no such group: nothing
    // The sum 10.2 + 20.3 = 30.5 is rounded up once, to 31. Rounding each song first would give 11
    // + 21 = 32.
    EXPECT_EQ(pack.GetScore(SongPackType::B), 31);
    EXPECT_EQ(pack.GetScore(SongPackType::A), 0);
    EXPECT_EQ(pack.GetTotalScore(), 31);
    EXPECT_EQ(pack.GetBattleProgress(SongPackType::B), std::make_pair(0, 2));
}

TEST_F(SongRecords, SetUsedStoresIsNewFalseUnderTheSongsEntityKey) {
    RuntimeSongData song;
    song.id = "EDM_A_01";
    EXPECT_TRUE(song.isNew);
    song.SetUsed();
    EXPECT_EQ(Stored("__entity.RuntimeSongData.EDM_A_01.isNew"), "__bool.False");
    // SetUsed saves the whole record, so passed is written too although the call did not change
    // it. Booleans are stored as text with the "__bool." prefix.
    EXPECT_EQ(Stored("__entity.RuntimeSongData.EDM_A_01.passed"), "__bool.False");

    // A new record starts with isNew true, so false can come only from the store. The id has to be
    // set before Load, because it is part of the key.
    RuntimeSongData again;
    again.id = "EDM_A_01";
    EntityToPrefs::PrefsMapper::Load(again);
    EXPECT_FALSE(again.isNew);
}

TEST_F(SongRecords, IndexInListCountsSongsBeforeTheFirstWithTheSameId) {
    RuntimeSongData a, b, c;
    a.id = "a";
    b.id = "b";
    c.id = "c";
    std::vector<RuntimeSongData*> list{&a, &b};
    EXPECT_EQ(b.GetIndexInList(list), 1);
    // An id that is not in the list counts every entry, so the result is the list's size and not
    // -1. It has to be checked against the size before it is used as an index.
    EXPECT_EQ(c.GetIndexInList(list), 2);
    EXPECT_EQ(c.indexInPack(), 0);  // no pack
}

TEST_F(SongRecords, ASongFileIsReadByKeyWithItsChart) {
    RuntimeSongData song;
    std::string why;
    // The arguments of SongJson are the song's own id and the previous song's id; the other values
    // checked below come from the fixture's template.
    ASSERT_TRUE(SongFileReader::ReadSong(SongJson("X1", "X0"), song, &why)) << why;
    EXPECT_EQ(song.id, "X1");
    EXPECT_EQ(song.songPath, "Audio/X1.ogg");
    EXPECT_EQ(song.previourSongId, "X0");
    EXPECT_EQ(song.bpm, 120.0f);
    ASSERT_EQ(song.normalNoteDatas.size(), 1u);
    EXPECT_EQ(song.normalNoteDatas[0].beatTime, 1.5f);
    EXPECT_EQ(song.normalNoteDatas[0].destinationPos.x, -1.0f);
    ASSERT_EQ(song.pathNoteDatas.size(), 1u);
    EXPECT_EQ(song.pathNoteDatas[0].notePathStat, PathStat::Start);
    EXPECT_EQ(song.pathNoteDatas[0].path_angle, 0.5f);
    ASSERT_EQ(song.tapNoteDatas.size(), 1u);
    ASSERT_EQ(song.enviromentChangeSet.size(), 1u);
    EXPECT_EQ(song.enviromentChangeSet[0].state, 2);
    EXPECT_TRUE(song.isNew);  // persisted members are not part of the file
}

TEST_F(SongRecords, UnsafePathsAndBadValuesMakeAFileMalformed) {
    // The first six texts hold bad paths: absolute, climbing out with "..", with a backslash, with
    // a drive letter, with a scheme, and with a null character. The others hold a wrong type, a
    // number outside an enumeration (envSetType 7), or JSON that is broken, cut short or followed
    // by more text.
    const char* bad[] = {
        R"({"id": "x", "songPath": "/etc/passwd"})",
        R"({"id": "x", "songPath": "../secret.ogg"})",
        R"({"id": "x", "coverPath": "Covers\\a.png"})",
        R"({"id": "x", "coverPath": "C:/a.png"})",
        R"({"id": "x", "songPath": "jar:file://x/a.ogg"})",
        R"({"id": "x", "songPath": "a\u0000b.ogg"})",
        R"({"id": "x", "envSetType": 7})",
        R"({"id": "x", "bpm": "fast"})",
        R"({"id": "x", "normalNoteDatas": {}})",
        R"([1, 2])",
        R"(5)",
        R"({"id": )",
        R"({"id": "x", "bpm": {"value": 120}})",
        R"({"id": "x", "title": ["a"]})",
        R"({"id": "x", "isLicenseValid": 1})",
        R"({"id": "x", "normalNoteDatas": [5]})",
        R"({"id": "x", "normalNoteDatas": [{"beatTime": 1, "destinationPos": 3}]})",
        R"({"id": "x", "pathNoteDatas": [{"beatTime": 1, "notePathStat": 3}]})",
        R"({"id": "x", "enviromentChangeSet": [{"time": 1, "state": 1.5}]})",
        R"({"id": "x"} trailing)",
    };
    for (const char* text : bad) {
        RuntimeSongData song;
        std::string why;
        EXPECT_FALSE(SongFileReader::ReadSong(text, song, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
    RuntimePackData pack;
    std::string why;
    // The song list of a pack is held to the path rule as well: one climbing entry refuses the
    // pack.
    EXPECT_FALSE(SongFileReader::ReadPack(PackJson("P", Group(0, R"("../x.json")")), pack, &why));
}

struct NumberFieldCase {
    bool pack;  // else a song file
    const char* text;
    const char* why;  // what the reason says (the field, and how it is wrong)
};

TEST_F(SongRecords, NumbersThatDoNotFitTheirFieldMakeTheFileMalformedNamingTheField) {
    // Integer fields go by how the number is written: 1.0 and 100e0 are whole in value but still
    // "not an integer". A plain whole number that is too large is "out of range" and is quoted
    // digit for digit, even beyond 64 bits. Float fields refuse what exceeds a float, such as
    // 4e38, while 1e400 does not even fit a double and fails as JSON.
    const NumberFieldCase cases[] = {
        {true, R"({"id": "P", "unlockPrice": 3000000000})",
         "\"unlockPrice\" is out of range: 3000000000"},
        {true, R"({"id": "P", "unlockPrice": -2147483649})",
         "\"unlockPrice\" is out of range: -2147483649"},
        {true, R"({"id": "P", "unlockPrice": 8e70})", "\"unlockPrice\" is not an integer"},
        {true, R"({"id": "P", "unlockPrice": 1.5})", "\"unlockPrice\" is not an integer"},
        {true, R"({"id": "P", "unlockPrice": 100e0})", "\"unlockPrice\" is not an integer"},
        {true, R"({"id": "P", "unlockPrice": "100"})", "\"unlockPrice\" is not an integer"},
        {true, R"({"id": "P", "unlockMethod": 9223372036854775808})",
         "\"unlockMethod\" is out of range: 9223372036854775808"},
        {true, R"({"id": "P", "unlockMethod": 18446744073709551616})",
         "\"unlockMethod\" is out of range: 18446744073709551616"},
        {true, R"({"id": "P", "unlockMethod": 3})", "\"unlockMethod\" is out of range: 3"},
        {true, R"({"id": "P", "unlockMethod": 1.0})", "\"unlockMethod\" is not an integer"},
        {true, R"({"id": "P", "songDatas": [{"type": -1}]})", "\"type\" is out of range: -1"},
        {true, R"({"id": "P", "songDatas": [{"type": 99999999999999999999}]})",
         "\"type\" is out of range: 99999999999999999999"},
        {true, R"({"id": "P", "isLicenseValid": null})", "\"isLicenseValid\" is not a boolean"},
        {false, R"({"id": "x", "bpm": 8e70})", "\"bpm\" is out of range: 8e70"},
        {false, R"({"id": "x", "previewTime": -1e39})", "\"previewTime\" is out of range: -1e39"},
        {false, R"({"id": "x", "tapNoteDatas": [{"beatTime": 4e38}]})",
         "\"beatTime\" is out of range: 4e38"},
        {false, R"({"id": "x", "normalNoteDatas": [{"destinationPos": {"x": 1e300}}]})",
         "\"x\" is out of range: 1e300"},
        {false, R"({"id": "x", "envSetType": 9223372036854775808})",
         "\"envSetType\" is out of range: 9223372036854775808"},
        {false, R"({"id": "x", "envSetType": 2.5})", "\"envSetType\" is not an integer"},
        {false, R"({"id": "x", "pathNoteDatas": [{"notePathStat": 1e0}]})",
         "\"notePathStat\" is not an integer"},
        {false, R"({"id": "x", "enviromentChangeSet": [{"state": 2147483648}]})",
         "\"state\" is out of range: 2147483648"},
        {false, R"({"id": "x", "enviromentChangeSet": [{"state": 1.5}]})",
         "\"state\" is not an integer"},
        {false, R"({"id": "x", "bpm": 1e400})", "not valid JSON"},
        {false, R"({"id": "x", "bpm": {"value": 120}})", "\"bpm\" is an object"},
        {false, R"({"id": "x", "envSetType": [1]})", "\"envSetType\" is an array"},
        {false, R"({"id": "x", "songPath": ["a.ogg"]})", "\"songPath\" is an array"},
        {false, R"({"id": "x", "tapNoteDatas": [{"beatTime": [1]}]})",
         "\"beatTime\" is not a number"},
    };
    for (const auto& c : cases) {
        std::string why;
        bool read;
        if (c.pack) {
            RuntimePackData pack;
            read = SongFileReader::ReadPack(c.text, pack, &why);
            // The price must stay at its start value when the file is refused. Cut to 32 bits,
            // 3000000000 would turn into -1294967296.
            EXPECT_EQ(pack.unlockPrice, 0) << c.text << ": never a wrapped price";
        } else {
            RuntimeSongData song;
            read = SongFileReader::ReadSong(c.text, song, &why);
        }
        EXPECT_FALSE(read) << c.text;
        // Looks for a part of the reason, so the field and its fault have to be named while the
        // words around them may vary.
        EXPECT_NE(why.find(c.why), std::string::npos) << c.text << " gave: " << why;
    }
    // What does fit still reads, at the edges of each range.
    RuntimePackData pack;
    std::string why;
    // 2147483647 is the largest 32-bit int, and unlockMethod 2 is the last value before the 3
    // refused above.
    ASSERT_TRUE(SongFileReader::ReadPack(
        R"({"id": "P", "unlockPrice": 2147483647, "unlockMethod": 2, "songDatas": [{"type": 2}]})",
        pack, &why))
        << why;
    EXPECT_EQ(pack.unlockPrice, 2147483647);
    RuntimeSongData song;
    // 3.4e38 is just under the largest float, about 3.4028e38, and -2147483648 is the smallest
    // 32-bit int.
    ASSERT_TRUE(SongFileReader::ReadSong(
        R"({"id": "x", "bpm": 3.4e38, "envSetType": 4, "enviromentChangeSet": [{"state": -2147483648}]})",
        song, &why))
        << why;
    EXPECT_EQ(song.bpm, 3.4e38f);
    EXPECT_EQ(song.envSetType, EnvSetType::OldGray);
    EXPECT_EQ(song.enviromentChangeSet[0].state, -2147483648);
}

TEST_F(SongRecords, BrokenTextInsideAnUnknownKeyStillMakesTheFileMalformed) {
    // Skipping a key still means parsing its value. Here a comma is missing in [1 2], a colon
    // after "a", and tru is no JSON word, each under a key the readers have no use for. Both
    // readers are given every text, so neither may be laxer than the other.
    for (const char* text : {R"({"id": "x", "extra": [1 2]})",
                             R"({"id": "x", "normalNoteDatas": [{"more": {"a" 1}}]})",
                             R"({"extra": tru, "id": "P"})"}) {
        RuntimeSongData song;
        RuntimePackData pack;
        std::string why;
        EXPECT_FALSE(SongFileReader::ReadSong(text, song, &why)) << text;
        EXPECT_FALSE(SongFileReader::ReadPack(text, pack, &why)) << text;
    }
}

TEST_F(SongRecords, ASecondGroupOfOneTypeIsDroppedAndLogged) {
    RuntimePackData pack;
    std::string why;
    ASSERT_TRUE(SongFileReader::ReadPack(
        PackJson("P", Group(0, R"("a.json")") + "," + Group(0, R"("b.json")") + "," +
                          Group(2, R"("c.json")")),
        pack, &why))
        << why;
    // The first group of a type wins: its list stays a.json and b.json is not merged into it.
    // Group 2 now sits at index 1, so a position in songDatas is not a difficulty number.
    ASSERT_EQ(pack.songDatas.size(), 2u);
    EXPECT_EQ(pack.songDatas[0]->songs, std::vector<std::string>{"a.json"});
    EXPECT_EQ(pack.songDatas[1]->type, SongPackType::C);
    EXPECT_TRUE(log.sink->Contains("lists group 0 twice", engine::LogLevel::Error));
}

TEST_F(SongRecords, BadgeColourParsesHtmlColoursAndFallsBackToWhite) {
    SongBadge badge;
    badge.colorHex = "#FF0000";
    EXPECT_EQ(badge.BadgeColor(), engine::Color(1, 0, 0, 1));
    // The short form doubles each digit: #0f08 means 00 FF 00 88, and hex 88 is 136, hence the
    // alpha of 136 / 255.
    badge.colorHex = "#0f08";
    EXPECT_EQ(badge.BadgeColor(), engine::Color(0, 1, 0, 136.0f / 255.0f));
    badge.colorHex = "blue";
    EXPECT_EQ(badge.BadgeColor(), engine::Color(0, 0, 1, 1));
    // A wrong length, a digit that is not hex and an unknown name all give white, so a badge can
    // still be drawn.
    for (const char* bad : {"", "#12", "#GG0000", "nope"}) {
        badge.colorHex = bad;
        EXPECT_EQ(badge.BadgeColor(), engine::Color::White()) << bad;
    }
    badge.i2Key = "Badge/Hot";
    // With an empty table the key has no translation, and the key itself is shown.
    engine::LocalizationManager::SetTable("English", engine::LanguageTable{});
    EXPECT_EQ(badge.DisplayText(), "Badge/Hot");
    engine::LanguageTable english;
    english.Set("Badge/Hot", "HOT");
    // The same badge shows the new text without being rebuilt, because the text is looked up at
    // each call.
    engine::LocalizationManager::SetTable("English", english);
    EXPECT_EQ(badge.DisplayText(), "HOT");
}

TEST_F(SongRecords, UnknownKeysAreSkippedWhateverTheyHoldAndARepeatedChartReplacesTheFirst) {
    RuntimeSongData song;
    std::string why;
    // Keys count only at their own level: the bpm and id inside "extra" do not reach the song, and
    // the text bpm there is no error. Unknown keys inside a note and inside its position are
    // skipped in the same way.
    ASSERT_TRUE(SongFileReader::ReadSong(
        R"({"extra": {"bpm": "no", "list": [1, {"id": 2}]}, "id": "K", "more": [[1], {"a": []}],)"
        R"( "tapNoteDatas": [{"beatTime": 1}, {"beatTime": 2}], "normalNoteDatas": [{"beatTime": 1,)"
        R"( "note": {"x": "no"}, "destinationPos": {"x": 1, "y": -1, "w": [1]}}], "tapNoteDatas": [{"beatTime": 3}],)"
        R"( "bpm": 90.5})",
        song, &why))
        << why;
    EXPECT_EQ(song.id, "K");
    EXPECT_EQ(song.bpm, 90.5f);
    // The second tapNoteDatas replaces the two notes of the first instead of adding to them, which
    // leaves one note at beat 3.
    ASSERT_EQ(song.tapNoteDatas.size(), 1u);
    EXPECT_EQ(song.tapNoteDatas[0].beatTime, 3.0f);
    ASSERT_EQ(song.normalNoteDatas.size(), 1u);
    EXPECT_EQ(song.normalNoteDatas[0].destinationPos.x, 1.0f);
    EXPECT_EQ(song.normalNoteDatas[0].destinationPos.y, -1.0f);
}
