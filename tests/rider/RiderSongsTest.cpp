#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RiderProcess.h"

namespace {

namespace fs = std::filesystem;
using rider_test::Outcome;
using rider_test::ScratchFolder;

// `rider songs` for a fresh user with a data folder of the test's own.
class RiderSongs : public ::testing::Test {
  protected:
    Outcome Run(std::vector<std::string> args) const {
        return rider_test::FreshUser(RIDER_PROGRAM, scratch, std::move(args)).Run();
    }
    std::string Data() const { return (scratch.path() / "data").string(); }

    ScratchFolder scratch;
};

TEST_F(RiderSongs, BadCommandLinesAreRefusedBeforeTheGameStarts) {
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    const Case cases[] = {
        {{"songs", "--tab", "6"}, "--tab takes 0 to 5, got '6'"},
        {{"songs", "--tab", "x"}, "--tab takes 0 to 5, got 'x'"},
        {{"songs", "--difficulty", "B"}, "--difficulty needs --pack"},
        {{"songs", "--pack", "P", "--difficulty", "D"}, "--difficulty takes A, B or C, got 'D'"},
        {{"songs", "--pack", "P", "--tab", "1"}, "--tab and --pack cannot go together"},
        {{"songs", "extra"}, "unexpected argument 'extra'"},
        {{"songs", "--packs", "--pack", "P"}, "--packs goes with neither --tab nor --pack"},
        {{"songs", "--tab", "1", "--packs"}, "--packs goes with neither --tab nor --pack"},
    };
    for (const Case& c : cases) {
        const Outcome o = Run(c.args);
        EXPECT_EQ(o.exitCode, 2) << c.err;
        EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
    }
    EXPECT_FALSE(fs::exists(Data()));  // nothing booted, nothing stored
    const Outcome help = Run({"songs", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("usage: rider songs"), std::string::npos) << help.out;
}

// The first launch plays its run first; the list then reads the rows of the pack's song list.
TEST_F(RiderSongs, APacksSongListPrintsItsRowsWithTheirLockStateAndMarks) {
    const Outcome o =
        Run({"songs", "--data", Data(), "--pack", "Pack_02_Chill", "--difficulty", "B"});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NE(o.out.find("rider: pack Pack_02_Chill, difficulty B: 2 songs\n"
                         "  0  Chill_B_01 \"Chill B1\"  Pack_02_Chill  B  available  best 0 new\n"
                         "  1  Chill_B_02 \"Chill B2\"  Pack_02_Chill  B  locked (250 coins)  "
                         "best 0\n"),
              std::string::npos)
        << o.out;
    // The default song of the first launch was played: its row has its best and full combo, and
    // is still new (only the row's own play button marks a song seen).
    const Outcome edm = Run({"songs", "--data", Data(), "--pack", "Pack_01_EDM"});
    ASSERT_EQ(edm.exitCode, 0) << edm.err;
    EXPECT_NE(edm.out.find("  0  EDM_A_01 "), std::string::npos) << edm.out;
    EXPECT_NE(edm.out.find("available  best 100000 full-combo full-score new\n"), std::string::npos)
        << edm.out;
}

// The home list as the page holds it: the default tab in the mixed order (available songs only),
// "locked" with one feedback cell (every song with a licence is open), "hardest" C songs first.
TEST_F(RiderSongs, TheHomeListOfATabIsPrintedAsThePageHoldsIt) {
    const Outcome all = Run({"songs", "--data", Data()});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    EXPECT_NE(all.out.find("rider: home list, tab 0: 12 entries\n"
                           "  0  Chill_A_01 \"Chill A1\"  Pack_02_Chill  A  available"),
              std::string::npos)
        << all.out;
    const Outcome locked = Run({"songs", "--data", Data(), "--tab", "2"});
    ASSERT_EQ(locked.exitCode, 0) << locked.err;
    EXPECT_NE(locked.out.find("rider: home list, tab 2: 1 entries\n  0  (feedback)\n"),
              std::string::npos)
        << locked.out;
    const Outcome hardest = Run({"songs", "--data", Data(), "--tab", "4"});
    ASSERT_EQ(hardest.exitCode, 0) << hardest.err;
    const size_t head = hardest.out.find("rider: home list, tab 4: 12 entries\n");
    ASSERT_NE(head, std::string::npos) << hardest.out;
    size_t at = hardest.out.find('\n', head) + 1;
    for (int row = 0; row < 4; ++row) {
        const size_t end = hardest.out.find('\n', at);
        const std::string line = hardest.out.substr(at, end - at);
        EXPECT_NE(line.find("  C  available"), std::string::npos) << line;
        at = end + 1;
    }
}

// The first launch passes nothing in battle: every group reads 0 of its two songs, and only the
// first pack scores (the default song's full score). The packs come in the list's own order.
TEST_F(RiderSongs, PacksListsTheOpenPacksWithTheirScoreAndBattleProgress) {
    const Outcome o = Run({"songs", "--data", Data(), "--packs"});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NE(o.out.find("rider: pack list: "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("rider: pack list: 3 packs\n"
                         "  0  Pack_01_EDM  score 100000  A 0/2  B 0/2  C 0/2\n"
                         "  1  Pack_02_Chill  score 0  A 0/2  B 0/2  C 0/2\n"
                         "  2  Pack_03_Rock  score 0  A 0/2  B 0/2  C 0/2\n"),
              std::string::npos)
        << o.out;
}

TEST_F(RiderSongs, APackOrDifficultyTheGameLacksExitsTwoNamingIt) {
    const Outcome none = Run({"songs", "--data", Data(), "--pack", "Pack_99"});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_NE(none.err.find("no pack has the id 'Pack_99'"), std::string::npos) << none.err;
}

// A chosen song is started by its row's button as a player does; a locked one only by its unlock
// button, when asked, and the lists show it open afterwards.
TEST_F(RiderSongs, PlayPressesTheSongsRowAndUnlocksALockedSongOnlyWhenAsked) {
    ASSERT_EQ(Run({"play", "--quiet", "--data", Data()}).exitCode, 0);  // the first launch
    const Outcome open = Run({"play", "--data", Data(), "--song", "EDM_B_01"});
    ASSERT_EQ(open.exitCode, 0) << open.err;
    EXPECT_NE(open.out.find("rider: pressed play in the home list's row "), std::string::npos)
        << open.out;

    const Outcome refused = Run({"play", "--quiet", "--data", Data(), "--song", "Chill_A_02"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("'Chill_A_02' is locked: it unlocks for 200 coins (balance "),
              std::string::npos)
        << refused.err;
    const Outcome stillLocked = Run({"songs", "--data", Data(), "--pack", "Pack_02_Chill"});
    EXPECT_NE(stillLocked.out.find("Chill_A_02 \"Chill A2\"  Pack_02_Chill  A  locked (200 coins)"),
              std::string::npos)
        << stillLocked.out;

    const Outcome bought =
        Run({"play", "--data", Data(), "--song", "Chill_A_02", "--unlock", "coins"});
    ASSERT_EQ(bought.exitCode, 0) << bought.err;
    EXPECT_NE(bought.out.find("rider: pressed unlock by coins in the song list of Pack_02_Chill"),
              std::string::npos)
        << bought.out;
    EXPECT_NE(bought.out.find("rider: result Chill_A_02: score 100000"), std::string::npos)
        << bought.out;
    const Outcome watched =
        Run({"play", "--data", Data(), "--song", "Rock_B_02", "--unlock", "ad"});
    ASSERT_EQ(watched.exitCode, 0) << watched.err;
    EXPECT_NE(watched.out.find("rider: pressed unlock by an ad in the song list of Pack_03_Rock"),
              std::string::npos)
        << watched.out;
    const Outcome lists = Run({"songs", "--data", Data(), "--pack", "Pack_02_Chill"});
    EXPECT_NE(lists.out.find("Chill_A_02 \"Chill A2\"  Pack_02_Chill  A  available  best 100000"),
              std::string::npos)
        << lists.out;
    EXPECT_EQ(Run({"play", "--data", Data(), "--unlock", "later"}).exitCode, 2);
}

}  // namespace
