#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RiderProcess.h"

namespace {

namespace fs = std::filesystem;
using rider_test::Outcome;
using rider_test::ScratchFolder;
using rider_test::WriteFile;

// `rider ui` for a fresh user with a data folder of the test's own.
class RiderUi : public ::testing::Test {
  protected:
    Outcome Run(std::vector<std::string> args) const {
        return FreshUser(RIDER_PROGRAM, scratch, std::move(args)).Run();
    }
    // Runs `text` as the script "ui.txt" on the test's data folder.
    Outcome RunScript(const std::string& text, std::vector<std::string> options = {}) const {
        WriteFile(scratch.path() / "ui.txt", text);
        std::vector<std::string> args{"ui", "--data", Data()};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("ui.txt");
        return Run(args);
    }
    std::string Data() const { return (scratch.path() / "data").string(); }
    fs::path File(const std::string& name) const { return scratch.path() / name; }

    ScratchFolder scratch;
};

// The text of the line of `out` that starts at `at`.
std::string LineAt(const std::string& out, size_t at) {
    return out.substr(at, out.find('\n', at) - at);
}

TEST_F(RiderUi, TheCommandLineAndTheHelpOfUi) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* text;  // in standard output for exit 0, else in standard error
    };
    const Case cases[] = {
        {{"ui"}, 2, "rider ui: no SCRIPT given"},
        {{"ui", "a.txt", "b.txt"}, 2, "unexpected argument 'b.txt'"},
        {{"ui", "--bogus", "a.txt"}, 2, "unknown option '--bogus'"},
        {{"ui", "--data"}, 2, "option '--data' needs a value"},
        {{"ui", "--quiet=yes", "a.txt"}, 2, "option '--quiet' takes no value"},
        {{"ui", "missing.txt"}, 2, "rider ui: missing.txt: the script cannot be read"},
        {{"ui", "--settings"}, 2, "option '--settings' needs a value"},
        {{"ui", "--help"},
         0,
         "usage: rider ui [--data DIR] [--settings FILE] [--skip-tutorial] [--quiet] SCRIPT"},
        {{"help", "ui"}, 0, "tap PAGE ITEM [PATH]"},
        {{"help"}, 0, "  ui        boot the game into the lobby"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE("rider " + line);
        const Outcome o = Run(c.args);
        EXPECT_EQ(o.exitCode, c.exitCode) << o.err;
        EXPECT_NE((c.exitCode == 0 ? o.out : o.err).find(c.text), std::string::npos)
            << o.out << o.err;
    }
    EXPECT_FALSE(fs::exists(scratch.path() / "xdg"));  // nothing booted, nothing stored
}

TEST_F(RiderUi, AScriptWithABadLineIsRefusedBeforeTheGameStartsNamingTheLine) {
    struct Case {
        const char* script;
        const char* err;
    };
    const Case cases[] = {
        {"pages\nfly away\n", "ui.txt:2: unknown line 'fly'"},
        {"# a note\n\n  tap Home\n", "ui.txt:3: tap takes PAGE ITEM [PATH]"},
        {"text Home Title Label Extra\n", "ui.txt:1: text takes PAGE ITEM [PATH]"},
        {"key enter\n", "ui.txt:1: key takes escape"},
        {"wait -1\n", "ui.txt:1: wait takes SECONDS"},
        {"wait soon\n", "ui.txt:1: wait takes SECONDS"},
        {"wait 1e9\n", "ui.txt:1: wait takes SECONDS"},
        {"shot screen.jpg\n", "ui.txt:1: shot writes PNG files: 'screen.jpg' does not end in .png"},
        {"shot nowhere/screen.png\n", "ui.txt:1: shot: the folder 'nowhere' does not exist"},
        {"pages now\n", "ui.txt:1: pages takes nothing"},
        {"continue now\n", "ui.txt:1: continue takes nothing"},
        {"luckydraw now\n", "ui.txt:1: luckydraw takes nothing"},
        {"swipe up\n", "ui.txt:1: swipe takes left or right"},
        {"swipe\n", "ui.txt:1: swipe takes left or right"},
        {"drag 0.5 0.5 1.5 0.5 1\n", "ui.txt:1: drag takes X1 Y1 X2 Y2 SECONDS"},
        {"drag 0.5 0.5 0.5 0.5\n", "ui.txt:1: drag takes X1 Y1 X2 Y2 SECONDS"},
        {"drag 0.5 0.5 0.2 0.5 -1\n", "ui.txt:1: drag takes X1 Y1 X2 Y2 SECONDS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome o = RunScript(c.script);
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_NE(o.err.find(std::string("rider ui: ") + c.err), std::string::npos) << o.err;
        EXPECT_EQ(o.out, "");
        // The game never started: the player's data folder was not even made.
        EXPECT_FALSE(fs::exists(Data()));
    }
}

TEST_F(RiderUi, AFirstLaunchPlaysItsRunThenTheScriptRunsInTheLobby) {
    const Outcome first = RunScript("pages\nwait 0.5\nshot lobby.png\nkey escape\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.out.find("(first launch)"), std::string::npos) << first.out;
    // The run came first, then the script's lines: the live pages (none until the game has a
    // page controller), then the shot.
    const size_t result = first.out.find("rider: result EDM_A_01: score 100000");
    ASSERT_NE(result, std::string::npos) << first.out;
    // The result line, what the result page and its top bar show, the welcome gift claimed in
    // the lobby, and where the lobby landed (the last of them).
    const size_t topBar = first.out.find("rider: top bar: ", result);
    ASSERT_NE(topBar, std::string::npos) << first.out;
    EXPECT_NE(first.out.find("rider: first gift claimed: +500 coins, balance 554\n", topBar),
              std::string::npos)
        << first.out;
    const size_t lobby = first.out.find("rider: lobby ", topBar);
    ASSERT_NE(lobby, std::string::npos) << first.out;
    const size_t pages = first.out.find('\n', lobby) + 1;
    const std::string livePages = LineAt(first.out, pages);
    EXPECT_TRUE(livePages == "no page controller" || livePages.rfind("[page] ", 0) == 0)
        << livePages;
    EXPECT_NE(first.out.find("rider: wrote shot lobby.png (1080x1920)", pages), std::string::npos)
        << first.out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, File("lobby.png").c_str()));
    EXPECT_EQ(image.width, 1080u);
    EXPECT_EQ(image.height, 1920u);
    png_image_free(&image);

    // A later launch plays no run: the script starts in the lobby at once.
    const Outcome later = RunScript("pages\n");
    ASSERT_EQ(later.exitCode, 0) << later.err;
    EXPECT_EQ(later.out.find("(first launch)"), std::string::npos) << later.out;
    EXPECT_EQ(later.out.find("rider: playing"), std::string::npos) << later.out;
    EXPECT_EQ(later.out.find("rider: result"), std::string::npos) << later.out;
    EXPECT_NE(later.out.find(livePages + "\n"), std::string::npos) << later.out;
}

TEST_F(RiderUi, ALineNamingNoLiveElementStopsTheScriptThereAndKeepsThePlayersData) {
    ASSERT_EQ(RunScript("pages\n", {"--skip-tutorial", "--quiet"}).exitCode, 0);
    struct Case {
        const char* script;
        const char* err;
    };
    const Case cases[] = {
        {"pages\ntap Lobby Play\nshot after.png\n",
         "rider ui: ui.txt:2: tap Lobby Play: no live element there"},
        {"wait 0\ntext Home Title Label\nshot after.png\n",
         "rider ui: ui.txt:2: text Home Title Label: no live element there"},
        {"wait 0\ncontinue\nshot after.png\n",
         "rider ui: ui.txt:2: continue: no reward overlay waits for a tap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome o = RunScript(c.script);
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
        EXPECT_FALSE(fs::exists(File("after.png")));  // nothing after the bad line ran
    }
    // What the first launch stored is still there: the next launch is not a first one.
    const Outcome next = RunScript("pages\n");
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_NE(next.out.find("rider: data folder " + Data() + "\n"), std::string::npos) << next.out;
}

}  // namespace

TEST_F(RiderUi, SwipesAndDragsMoveBetweenTheNavigationPages) {
    ASSERT_EQ(RunScript("pages\n", {"--skip-tutorial", "--quiet"}).exitCode, 0);
    // Once the lobby has settled: left, the next page (Battle); right twice: home, then Skin. A
    // vertical drag changes nothing, nor does a short horizontal one.
    const Outcome o = RunScript(
        "wait 1\nswipe left\nwait 1\npages\nswipe right\nwait 1\nswipe right\nwait 1\n"
        "drag 0.5 0.3 0.5 0.8 0.3\ndrag 0.5 0.5 0.4 0.5 0.3\nwait 1\npages\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const size_t battle = o.out.find("[page] Battle\n");
    const size_t home = o.out.find("[page] SongList_Full\n", battle);
    const size_t skin = o.out.find("[page] Skin\n", home);
    ASSERT_NE(battle, std::string::npos) << o.out;
    ASSERT_NE(home, std::string::npos) << o.out;
    ASSERT_NE(skin, std::string::npos) << o.out;
    // The drags after it: the last "pages" still says Skin, and no other page came.
    EXPECT_EQ(o.out.find("[page] Store"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.rfind("[page] "), o.out.rfind("[page] Skin\n")) << o.out;
}

TEST_F(RiderUi, ALaterLaunchSaysTheLobbysPageOnceBeforeTheScript) {
    ASSERT_EQ(RunScript("wait 0.1\n").exitCode, 0);  // the first launch and its run
    const Outcome later = RunScript("wait 0.5\n");
    ASSERT_EQ(later.exitCode, 0) << later.err;
    size_t said = 0;
    for (size_t at = later.out.find("[page] SongList_Full\n"); at != std::string::npos;
         at = later.out.find("[page] SongList_Full\n", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << later.out;
}

TEST_F(RiderUi, ALaterLaunchTakesTapsOnTheLobbyWithNoFingerLeftDownFromTheBoot) {
    ASSERT_EQ(RunScript("wait 0.1\n").exitCode, 0);  // the first launch and its run
    const Outcome later = RunScript("tap Welcome NavigationBar Buttons/Btn0\nwait 0.6\npages\n");
    ASSERT_EQ(later.exitCode, 0) << later.err;
    EXPECT_NE(later.out.find("[page] Store\n"), std::string::npos) << later.out;
}

TEST_F(RiderUi, TheCoinBarsAddButtonOpensTheStoreAndThereChangesNoPage) {
    ASSERT_EQ(RunScript("wait 0.1\n").exitCode, 0);  // the first launch and its run
    const Outcome o = RunScript(
        "wait 0.5\ntap Welcome TopBar Currency/Add\nwait 0.6\npages\n"
        "tap Welcome TopBar Currency/Add\nwait 0.6\npages\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    // The lobby at home, the splash leaving from over it during the first wait, the change to
    // the store, then the store twice: the tap there changed nothing.
    const std::string tail =
        "[page] SongList_Full\nrider: lobby SongList_Full: Store | Skin | [Home] | Battle | "
        "Workshop, coins 554\nrider: splash left at 53%\n[page] Store\n[page] Store\n"
        "[page] Store\n";
    ASSERT_GE(o.out.size(), tail.size()) << o.out;
    EXPECT_EQ(o.out.substr(o.out.size() - tail.size()), tail) << o.out;
    EXPECT_EQ(o.err.find("[error]"), std::string::npos) << o.err;
}

namespace {

// The daily lucky draw from a script: the simulated ad network answers the draw's ad, the spin
// stops on a prize shown in the reward overlay, and the draw used is kept for the next launch.
TEST_F(RiderUi, ALuckyDrawScriptSpinsTheDrawAndTheDrawIsKeptForTheNextLaunch) {
    const std::string open = "luckydraw\nwait 1.5\npages\ntext LuckyDraw LuckyDraw Times/Count\n";
    const Outcome first = RunScript(open +
                                        "tap LuckyDraw LuckyDraw BtnDraw\nwait 12\ncontinue\n"
                                        "wait 2\ntext LuckyDraw LuckyDraw Times/Count\n",
                                    {"--skip-tutorial"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const size_t shown = first.out.find("[overlay] LuckyDraw\n");
    ASSERT_NE(shown, std::string::npos) << first.out;
    const size_t three = first.out.find("\n3\n", shown);
    ASSERT_NE(three, std::string::npos) << first.out;
    const size_t ad = first.out.find("[overlay] LazyLoading", three);
    ASSERT_NE(ad, std::string::npos) << "the ad's cover" << first.out;
    const size_t reward = first.out.find("[reward] ", ad);
    ASSERT_NE(reward, std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\n2\n", reward), std::string::npos) << first.out;

    const Outcome again = RunScript(open, {"--quiet"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const size_t shownAgain = again.out.find("[overlay] LuckyDraw\n");
    ASSERT_NE(shownAgain, std::string::npos) << again.out;
    EXPECT_NE(again.out.find("\n2\n", shownAgain), std::string::npos) << again.out;
}

}  // namespace
