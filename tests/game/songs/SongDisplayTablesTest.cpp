/*
 * Checks how the per-difficulty display tables (tape covers, roll and background sprites, gradient
 * pairs, text colours) get from JSON into the song library and out again through its getters. The
 * tests build a library with the fixture, fill it through SongDisplayTables::Load,
 * SongDisplayTables::Read or the library's own Init, and compare what the getters return. The
 * refusal tests also look into the fixture's log sink, because a refused table is reported there
 * as an error while the previous rows stay in the library. The last test covers SpriteIds, which
 * works on the JSON text alone.
 */
#include <gtest/gtest.h>

#include "engine/ColorUtility.h"
#include "game/SongFixture.h"
#include "game/songs/SongDisplayTables.h"

using namespace Game;
using Pair = QuillbeamGames::Gradient::ColorPair;

namespace {

// Joins both colours as eight-digit hex, so opaque red and green give "FF0000FF/00FF00FF". One
// string comparison then covers both ends and their alpha, and a failure prints readable colours.
std::string Describe(const Pair& p) {
    return engine::ColorUtility::ToHex8(p.Vertext1) + "/" +
           engine::ColorUtility::ToHex8(p.Vertext2);
}

class SongDisplayTablesTest : public game_test::SongTest {};

TEST_F(SongDisplayTablesTest, TheShippedTablesGiveEveryDifficultyItsOwnLook) {
    Game::SongContent::Reset();  // the shipped content
    auto library = Library({});
    ASSERT_TRUE(SongDisplayTables::Load(*library));
    // Last is checked along with the three difficulties because it has looks of its own in the
    // tables, for the player's own music.
    const SongPackType all[] = {SongPackType::A, SongPackType::B, SongPackType::C,
                                SongPackType::Last};
    for (auto type : all) {
        const int n = static_cast<int>(type);
        EXPECT_FALSE(library->GetPackTapeCoverBySongPackType(type).empty()) << n;
        EXPECT_FALSE(library->GetPackTypeRollSprite(type).empty()) << n;
        EXPECT_FALSE(library->GetPackTypeBGSprite(type).empty()) << n;
        // A row's preview pair differs from its normal pair, or the preview would not show.
        EXPECT_NE(Describe(library->GetSongListPackTypeGradientColor(type)),
                  Describe(library->GetPreviewSongListPackTypeGradientColor(type)))
            << n;
        // Each two types meet twice, once in either order; a type is not compared with itself, as
        // it would equal itself.
        for (auto other : all) {
            if (other == type) continue;
            EXPECT_NE(library->GetPackTypeTextColorHex(type),
                      library->GetPackTypeTextColorHex(other));
            // The player's own music takes the tape of A.
            if (type != SongPackType::Last && other != SongPackType::Last) {
                EXPECT_NE(library->GetPackTapeCoverBySongPackType(type),
                          library->GetPackTapeCoverBySongPackType(other));
            }
        }
    }
    // The tape covers are the screens' tape pictures.
    EXPECT_EQ(library->GetPackTapeCoverBySongPackType(SongPackType::B), "UI/tape_b");
    EXPECT_EQ(library->GetPackTapeCoverBySongPackType(SongPackType::Last), "UI/tape_a");
    // The locked messages name the difficulties in these colours.
    EXPECT_EQ(library->GetPackTypeTextColorHex(SongPackType::A), "66E680");
    EXPECT_EQ(library->GetPackTypeTextColorHex(SongPackType::C), "FF6680");
}

TEST_F(SongDisplayTablesTest, TheGettersReadTheTablesByDifficultyAndFallBackPastTheirEnd) {
    auto library = Library({});
    // The tables differ in length, so one text yields both rows that exist and rows past the end.
    // tapeColorView has rows 0 and 1: B finds "tapeB", while C would be row 2 and gets the sprite
    // fallback, an empty id.
    ASSERT_TRUE(SongDisplayTables::Read(*library, R"({
        "tapeColorView": ["tapeA", "tapeB"],
        "tapeRollColorView": ["rollA"],
        "hardTypeBGSprite": ["bgA", "bgB", "bgC"],
        "hardTypeGradientColor": [["#FF0000", "#00FF00"]],
        "songListPackTypeGradientColor": [["#000000", "#FFFFFF"], ["#0000FF", "#FF0000"]],
        "songListPackTypeGradientColorPreviewSong": [["#FFFFFF", "#000000"]]
    })",
                                        "t.json"));
    EXPECT_EQ(library->GetPackTapeCoverBySongPackType(SongPackType::B), "tapeB");
    EXPECT_EQ(library->GetPackTapeCoverBySongPackType(SongPackType::C), "");
    EXPECT_EQ(library->GetPackTypeRollSprite(SongPackType::A), "rollA");
    EXPECT_EQ(library->GetPackTypeBGSprite(SongPackType::C), "bgC");
    // The JSON colours have six digits and no alpha; they are read as opaque, hence the FF at the
    // end of each half.
    EXPECT_EQ(Describe(library->GetPackTypeColorPair(SongPackType::A)), "FF0000FF/00FF00FF");
    EXPECT_EQ(Describe(library->GetSongListPackTypeGradientColor(SongPackType::B)),
              "0000FFFF/FF0000FF");
    EXPECT_EQ(Describe(library->GetPreviewSongListPackTypeGradientColor(SongPackType::A)),
              "FFFFFFFF/000000FF");
    // Last is past the single preview row, so both ends fall back to opaque white; the row of A is
    // not used in its place.
    EXPECT_EQ(Describe(library->GetPreviewSongListPackTypeGradientColor(SongPackType::Last)),
              "FFFFFFFF/FFFFFFFF");
}

TEST_F(SongDisplayTablesTest, ABadEntryRefusesItsTableWholeAndNamesFileAndField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The index in a message counts from 0: in the first text entry [0] is a good colour and [1]
    // is the bad one. An array at the top level and a text cut short share one message.
    const Case cases[] = {
        {R"({"hardTypeTextColor": ["#00FF00", "#GG0000"]})",
         "Display tables t.json: \"hardTypeTextColor\"[1] is not a \"#RRGGBB\" colour"},
        {R"({"hardTypeTextColor": "#00FF00"})",
         "Display tables t.json: \"hardTypeTextColor\" is not an array"},
        {R"({"hardTypeGradientColor": [["#00FF00"]]})",
         "Display tables t.json: \"hardTypeGradientColor\"[0] is not a pair"},
        {R"({"tapeColorView": [3]})",
         "Display tables t.json: \"tapeColorView\"[0] is not a sprite"},
        {R"([1, 2])", "Display tables t.json are not a JSON object"},
        {R"({"hardTypeTextColor": [)", "Display tables t.json are not a JSON object"},
    };
    for (const auto& c : cases) {
        // Without this, a message logged for an earlier case could satisfy the check below; the
        // last two cases expect the very same words.
        log.sink->Clear();
        auto library = Library({});
        // Known rows go in before the read, so the checks can tell a table left alone from one
        // that was emptied or half replaced.
        library->hardTypeTextColor = {engine::Color(1, 0, 0)};
        library->tapeColorView = {"kept"};
        library->hardTypeGradientColor = {Pair{engine::Color(1, 0, 0), engine::Color(0, 0, 1)}};
        EXPECT_FALSE(SongDisplayTables::Read(*library, c.text, "t.json")) << c.text;
        EXPECT_TRUE(log.sink->Contains(c.message, engine::LogLevel::Error)) << c.text;
        // The first case shows why this matters: its entry [0], "#00FF00", is valid, yet red
        // stays. Entries read ahead of a bad one must not reach the library.
        EXPECT_EQ(library->GetPackTypeTextColorHex(SongPackType::A), "FF0000") << c.text;
        EXPECT_EQ(library->GetPackTapeCoverBySongPackType(SongPackType::A), "kept") << c.text;
        EXPECT_EQ(library->hardTypeGradientColor.size(), 1u) << c.text;
    }
}

TEST_F(SongDisplayTablesTest, AMissingFileIsLoggedAndTheTablesStay) {
    auto library = Library({});
    // Red differs from the white that an empty table gives, so the final check proves the row is
    // still there.
    library->hardTypeTextColor = {engine::Color(1, 0, 0)};
    EXPECT_FALSE(SongDisplayTables::Load(*library, "UI/None.json"));
    EXPECT_TRUE(log.sink->Contains("UI/None.json", engine::LogLevel::Error));
    EXPECT_EQ(library->GetPackTypeTextColorHex(SongPackType::A), "FF0000");
}

TEST_F(SongDisplayTablesTest, InitReadsTheTablesFileTheLibraryNames) {
    Write("UI/D.json", R"({"hardTypeTextColor": ["#123456"]})");
    auto library = Library({});
    // The name has to be set before Init, since Init is what reads the file.
    library->displayTablesFile = "UI/D.json";
    library->Init();
    EXPECT_EQ(library->GetPackTypeTextColorHex(SongPackType::A), "123456");
}

// SpriteIds takes ids from tapeColorView, tapeRollColorView and hardTypeBGSprite, in that order,
// and keeps each id at its first place. It is more lenient than Read: an entry that is not a text
// is passed over instead of refusing its table, and unreadable JSON gives an empty list.
TEST_F(SongDisplayTablesTest, SpriteIdsAreEveryIdOfTheSpriteTablesOnce) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> ids;
    };
    // In the first case "t/a" repeats within one table and "t/b" across two, so duplicates have to
    // be tracked over all the tables together.
    const Case cases[] = {
        {"the three tables in order, a repeat once",
         R"({"tapeColorView": ["t/a", "t/b", "t/a"], "tapeRollColorView": ["r/a"],
             "hardTypeBGSprite": ["b/a", "t/b"], "hardTypeTextColor": ["#FFFFFF"]})",
         {"t/a", "t/b", "r/a", "b/a"}},
        {"entries that are not texts and a table that is not an array are left out",
         R"({"tapeColorView": [1, "t/a", null], "tapeRollColorView": "r/a"})",
         {"t/a"}},
        {"no sprite table", R"({"hardTypeTextColor": ["#FFFFFF"]})", {}},
        {"not an object", R"(["t/a"])", {}},
        {"not JSON", "{", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SongDisplayTables::SpriteIds(c.text), c.ids);
    }
}

}  // namespace
