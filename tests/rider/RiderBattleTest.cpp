#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RiderProcess.h"

namespace {

namespace fs = std::filesystem;
using rider_test::Count;
using rider_test::Outcome;
using rider_test::ReadFile;
using rider_test::ScratchFolder;
using rider_test::WriteFile;

// `rider play --battle` for a fresh user with a data folder (and, when made, content) of the
// test's own.
class RiderBattle : public ::testing::Test {
  protected:
    Outcome Run(std::vector<std::string> args) const {
        auto p = rider_test::FreshUser(RIDER_PROGRAM, scratch, std::move(args));
        if (!content.empty()) p.environment["RIDER_CONTENT"] = content.string();
        return p.Run();
    }
    std::string Data() const { return (scratch.path() / "data").string(); }
    // A later launch: the first one has played its own song.
    void FirstLaunch() {
        const Outcome first = Run({"play", "--quiet", "--data", Data()});
        ASSERT_EQ(first.exitCode, 0) << first.err;
    }
    Outcome Battle(std::vector<std::string> extra) const {
        std::vector<std::string> args{"play", "--battle", "--data", Data()};
        args.insert(args.end(), extra.begin(), extra.end());
        return Run(args);
    }
    // The pack list's stages as `rider songs --packs` reads them back from the store.
    std::string Packs() const {
        const Outcome o = Run({"songs", "--packs", "--data", Data()});
        EXPECT_EQ(o.exitCode, 0) << o.err;
        return o.out;
    }
    // A copy of the shipped content with `edit` applied to the text of one pack file.
    template <class Edit>
    void ContentWithPack(const std::string& pack, Edit edit) {
        if (content.empty()) {
            content = scratch.path() / "content";
            fs::copy(RIDER_SOURCE_CONTENT, content, fs::copy_options::recursive);
        }
        const fs::path file = content / "PackData" / (pack + ".json");
        std::string text = ReadFile(file);
        edit(text);
        WriteFile(file, text);
    }

    ScratchFolder scratch;
    fs::path content;
};

TEST_F(RiderBattle, BadBattleCommandLinesAreRefusedBeforeTheGameStarts) {
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    const Case cases[] = {
        {{"play", "--battle", "--song", "EDM_A_01"}, "--battle and --song cannot go together"},
        {{"play", "--song", "EDM_A_01", "--battle"}, "--battle and --song cannot go together"},
        {{"play", "--battle", "--unlock", "coins"}, "--battle and --unlock cannot go together"},
        {{"play", "--pack", "Pack_02_Chill"}, "--pack needs --battle"},
        {{"play", "--battle", "--pack="}, "--pack needs a pack id"},
        {{"play", "--battle", "--difficulty", "D"}, "--difficulty takes A, B or C, got 'D'"},
        {{"play", "--battle=yes"}, "option '--battle' takes no value"},
        {{"play", "--battle", "--pack"}, "option '--pack' needs a value"},
    };
    for (const Case& c : cases) {
        const Outcome o = Run(c.args);
        EXPECT_EQ(o.exitCode, 2) << c.err;
        EXPECT_NE(o.err.find(std::string("rider play: ") + c.err), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("rider play --battle [--pack ID]"), std::string::npos) << o.err;
    }
    EXPECT_FALSE(fs::exists(Data()));  // nothing booted, nothing stored
    const Outcome help = Run({"play", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("  --battle           play the next battle stage"), std::string::npos)
        << help.out;
    EXPECT_NE(help.out.find("  --pack ID          with --battle"), std::string::npos) << help.out;
}

// What the game does not have, or does not offer in the pack list, is refused with the choices
// before anything is pressed, and the battle progress stays as it was.
TEST_F(RiderBattle, AnUnknownOrLockedPackOrAMissingDifficultyIsRefusedBeforeAnyPress) {
    // Rock's licence is not valid (it leaves the pack list); Chill has no C group.
    ContentWithPack("Pack_03_Rock", [](std::string& text) {
        const std::string valid = "\"isLicenseValid\": true";
        text.replace(text.find(valid), valid.size(), "\"isLicenseValid\": false");
    });
    ContentWithPack("Pack_02_Chill", [](std::string& text) {
        const size_t c = text.find("{\"type\": 2");
        ASSERT_NE(c, std::string::npos);
        const size_t from = text.rfind(',', c);
        text.erase(from, text.find('}', c) + 1 - from);
    });
    ASSERT_NO_FATAL_FAILURE(FirstLaunch());
    const std::string before = Packs();
    ASSERT_NE(before.find("Pack_02_Chill  score 0  A 0/2  B 0/2\n"), std::string::npos) << before;
    struct Case {
        std::vector<std::string> extra;
        const char* err;
    };
    const Case cases[] = {
        {{"--pack", "Pack_09_Jazz"},
         "rider play: no pack has the id 'Pack_09_Jazz'; the pack list holds Pack_01_EDM and "
         "Pack_02_Chill\n"},
        {{"--pack", "Pack_03_Rock", "--difficulty", "A"},
         "rider play: the pack 'Pack_03_Rock' is locked: its licence is not valid, so the pack "
         "list does not show it; the pack list holds Pack_01_EDM and Pack_02_Chill\n"},
        {{"--pack", "Pack_02_Chill", "--difficulty", "C"},
         "rider play: the pack 'Pack_02_Chill' has no songs of difficulty C; it has A and B\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const Outcome o = Battle(c.extra);
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
        EXPECT_EQ(o.out.find("rider: pressed"), std::string::npos) << o.out;
        EXPECT_EQ(o.out.find("rider: playing"), std::string::npos) << o.out;
    }
    EXPECT_EQ(Packs(), before);
}

// A first launch plays its own song as `rider play` does and says that the battle was left for
// the next launch; a bad battle is refused before that run.
TEST_F(RiderBattle, AFirstLaunchPlaysItsOwnSongAndSaysTheBattleWasNotStarted) {
    const Outcome bad = Battle({"--pack", "Pack_09_Jazz"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("no pack has the id 'Pack_09_Jazz'"), std::string::npos) << bad.err;
    EXPECT_EQ(bad.out.find("rider: result"), std::string::npos) << bad.out;

    const Outcome o = Battle({"--pack", "Pack_02_Chill"});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const size_t result = o.out.find("rider: result EDM_A_01: score 100000");
    const size_t said = o.out.find(
        "rider: a first launch plays its own song first: the battle was not started; run "
        "`rider play --battle` again for it\n");
    ASSERT_NE(result, std::string::npos) << o.out;
    ASSERT_NE(said, std::string::npos) << o.out;
    EXPECT_LT(result, said);
    EXPECT_EQ(Count(o.out, "rider: pressed"), 0u) << o.out;
    // No stage was played: every group's progress is still 0.
    EXPECT_NE(Packs().find("Pack_02_Chill  score 0  A 0/2  B 0/2  C 0/2\n"), std::string::npos);
}

}  // namespace
