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

TEST_F(RiderSongs, APackOrDifficultyTheGameLacksExitsTwoNamingIt) {
    const Outcome none = Run({"songs", "--data", Data(), "--pack", "Pack_99"});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_NE(none.err.find("no pack has the id 'Pack_99'"), std::string::npos) << none.err;
}

}  // namespace
