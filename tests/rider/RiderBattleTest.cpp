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

    // A copy of the shipped content whose element templates have `from` replaced by `to` in the
    // first place after `after`.
    void ContentWithTemplate(const std::string& after, const std::string& from,
                             const std::string& to) {
        if (content.empty()) {
            content = scratch.path() / "content";
            fs::copy(RIDER_SOURCE_CONTENT, content, fs::copy_options::recursive);
        }
        ASSERT_TRUE(rider_test::ReplaceInTemplates(content, after, from, to));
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

// The line of `packs` (as `rider songs --packs` prints it) of one pack, without its score.
std::string Stages(const std::string& packs, const std::string& pack) {
    const size_t at = packs.find("  " + pack + "  score ");
    if (at == std::string::npos) return "no line of " + pack;
    const std::string line = packs.substr(at, packs.find('\n', at) - at);
    return line.substr(line.find("  ", line.find("score ")) + 2);
}

// From a later launch the run goes through the battle page's buttons to the next stage of the
// chosen pack and difficulty; after the run the stage's reward overlay is tapped through, and
// the stored progress of that group, and of no other, went up by one.
TEST_F(RiderBattle, ABattleRunPassesTheNextStageAndItsProgressIsStored) {
    ASSERT_NO_FATAL_FAILURE(FirstLaunch());
    const std::string before = Packs();
    ASSERT_EQ(Stages(before, "Pack_02_Chill"), "A 0/2  B 0/2  C 0/2") << before;
    const Outcome o = Battle({"--pack", "Pack_02_Chill", "--difficulty", "B"});
    ASSERT_EQ(o.exitCode, 0) << o.err << o.out;
    EXPECT_EQ(o.err, "");
    // In the order a player presses them, each before the page it opens.
    const char* steps[] = {
        "rider: pressed the navigation bar's Battle button\n",
        "[page] Battle\n",
        "rider: pressed the pack panel's pack-list button\n",
        "[overlay] PackList\n",
        "rider: pressed the pack list's entry Pack_02_Chill\n",
        "[overlay left] PackList\n",
        "rider: pressed the pack panel's difficulty tab B\n",
        "rider: pressed the battle bar's start button: stage 1 of 2 of Pack_02_Chill B\n",
        "rider: playing Chill_B_01 \"Chill B1\" (B, ",
        // The bar stands on the result page after a battle run and shows the stage there.
        "[page] Result\n",
        "[overlay] GetReward\n",
        "rider: battle stage 1 of 2 passed: Chill B1\n",
        "[overlay left] GetReward\n",
        "rider: result Chill_B_01: score 100000",
        "[page] Battle\n",
        "rider: lobby Battle: ",
    };
    size_t at = 0;
    for (const char* step : steps) {
        const size_t next = o.out.find(step, at);
        ASSERT_NE(next, std::string::npos) << step << " after " << at << ":\n" << o.out;
        at = next;
    }
    EXPECT_EQ(o.out.find("rider: pack complete"), std::string::npos) << o.out;
    const std::string after = Packs();
    EXPECT_EQ(Stages(after, "Pack_02_Chill"), "A 0/2  B 1/2  C 0/2") << after;
    EXPECT_EQ(Stages(after, "Pack_01_EDM"), Stages(before, "Pack_01_EDM"));
    EXPECT_EQ(Stages(after, "Pack_03_Rock"), Stages(before, "Pack_03_Rock"));
}

// Without --pack and --difficulty the selection is played: the pack and difficulty the last
// battle chose. Its last stage completes the group: the pack-complete prize follows the stage's
// reward, and a battle of that group is then refused.
TEST_F(RiderBattle, TheLastStageCompletesThePackAndAPassedGroupIsRefused) {
    ASSERT_NO_FATAL_FAILURE(FirstLaunch());
    const Outcome first = Battle({"--pack", "Pack_03_Rock", "--difficulty", "C", "--quiet"});
    ASSERT_EQ(first.exitCode, 0) << first.err << first.out;
    EXPECT_NE(first.out.find("rider: battle stage 1 of 2 passed: Rock C1\n"), std::string::npos)
        << first.out;
    const Outcome last = Battle({});
    ASSERT_EQ(last.exitCode, 0) << last.err << last.out;
    // The selection is already Rock C: only the page and the start button are pressed.
    EXPECT_EQ(Count(last.out, "rider: pressed"), 2u) << last.out;
    const size_t stage = last.out.find("rider: battle stage 2 of 2 passed: Rock C2\n");
    const size_t complete = last.out.find("rider: pack complete: Pack_03_Rock C\n");
    ASSERT_NE(stage, std::string::npos) << last.out;
    ASSERT_NE(complete, std::string::npos) << last.out;
    EXPECT_LT(stage, complete);
    EXPECT_EQ(Count(last.out, "[overlay] GetReward\n"), 2u) << last.out;
    EXPECT_EQ(Stages(Packs(), "Pack_03_Rock"), "A 0/2  B 0/2  C 2/2");

    const Outcome again = Battle({});
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_NE(again.err.find("rider play: every stage of Pack_03_Rock C is passed\n"),
              std::string::npos)
        << again.err;
    EXPECT_EQ(again.out.find("rider: pressed"), std::string::npos) << again.out;
}

// A battle run whose hearts run out reaches the continue page; given up, the stage is not
// passed: no reward is waited for and the progress stays.
TEST_F(RiderBattle, ABattleRunGivenUpAtTheContinuePagePassesNoStage) {
    ASSERT_NO_FATAL_FAILURE(FirstLaunch());
    WriteFile(scratch.path() / "touches.txt", "0 down 0 0.5 0.5\n");
    const Outcome o =
        Battle({"--pack", "Pack_01_EDM", "--difficulty", "B", "--input",
                (scratch.path() / "touches.txt").string(), "--give-up", "--skip-tutorial"});
    ASSERT_EQ(o.exitCode, 0) << o.err << o.out;
    const size_t prompt = o.out.find("[overlay] Continue\n");
    const size_t gaveUp = o.out.find("rider: all hearts lost: giving up\n");
    const size_t stage = o.out.find("rider: battle stage 1 of 2 not passed: EDM B1\n");
    ASSERT_NE(prompt, std::string::npos) << o.out;
    ASSERT_NE(gaveUp, std::string::npos) << o.out;
    ASSERT_NE(stage, std::string::npos) << o.out;
    EXPECT_LT(prompt, gaveUp);
    EXPECT_LT(gaveUp, stage);
    EXPECT_EQ(o.out.find("[overlay] GetReward"), std::string::npos) << o.out;
    EXPECT_EQ(Stages(Packs(), "Pack_01_EDM"), "A 0/2  B 0/2  C 0/2");
}

// A start button that a player could not press, or that is not there, stops the battle with a
// message naming it and why; no run is played.
TEST_F(RiderBattle, AStartButtonThatCannotBePressedStopsTheBattleWithAnError) {
    struct Case {
        const char* from;
        const char* to;
        const char* error;
    };
    const Case cases[] = {
        {"\"type\": \"Engine.UI.Button\"",
         "\"type\": \"Engine.UI.Button\", \"fields\": {\"m_Interactable\": false}",
         "rider play: the battle bar's start button cannot be pressed: its button is not "
         "interactable\n"},
        {"\"name\": \"StartBattleBtn\"", "\"name\": \"StartBtn\"",
         "rider play: the page \"Battle\" has no start button (\"ProgressBar\" holding "
         "\"StartBattleBtn\")\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        fs::remove_all(Data());
        fs::remove_all(scratch.path() / "content");
        content.clear();
        ASSERT_NO_FATAL_FAILURE(ContentWithTemplate("\"name\": \"StartBattleBtn\"", c.from, c.to));
        ASSERT_NO_FATAL_FAILURE(FirstLaunch());
        const Outcome o = Battle({});
        EXPECT_EQ(o.exitCode, 1);
        EXPECT_NE(o.err.find(c.error), std::string::npos) << o.err;
        EXPECT_NE(o.out.find("rider: pressed the navigation bar's Battle button\n"),
                  std::string::npos)
            << o.out;
        EXPECT_EQ(o.out.find("rider: playing"), std::string::npos) << o.out;
        EXPECT_EQ(Stages(Packs(), "Pack_01_EDM"), "A 0/2  B 0/2  C 0/2");
    }
}

}  // namespace
