// `rider play --shot` and `--window` refused before the run: a bad shot on the command line, no
// display for the window, no OpenGL for either.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "RiderProcess.h"
#include "WindowCloser.h"

namespace {

namespace fs = std::filesystem;
using rider_test::Outcome;
using rider_test::RiderProcess;
using rider_test::ScratchFolder;

// A fresh user with no display: nothing of the environment of whoever runs the tests.
class RiderPictureOptions : public ::testing::Test {
  protected:
    // Starts the program once with `args` and returns its exit code, stdout and stderr as an
    // Outcome. The extra variables are added on top of FreshUser's environment.
    Outcome Run(std::vector<std::string> args,
                std::map<std::string, std::string> extraEnvironment = {}) const {
        RiderProcess p = FreshUser(RIDER_PROGRAM, scratch, std::move(args));
        // merge() adds only names that are not there yet: where FreshUser already sets a variable,
        // its value stays and the extra one is ignored.
        p.environment.merge(extraEnvironment);
        return p.Run();
    }
    // Only builds the path and never creates the folder, so a test can take its existence after a
    // run as the sign that the program stored something.
    std::string Data() const { return (scratch.path() / "data").string(); }

    ScratchFolder scratch;
};

// One refused --shot value and the text its refusal must contain.
struct ShotCase {
    std::string value;  // of --shot
    // A fragment looked for anywhere in stderr, so a row may give only the part that differs from
    // the rows before it.
    const char* err;
};

TEST_F(RiderPictureOptions, AShotThatCannotBeTakenAsWrittenExitsTwoWithTheUsageBeforeTheRun) {
    // The rows go from the time to the ':' to the file. "nan" and "inf" are words that number
    // parsers commonly accept, 1e999 is beyond the largest double (about 1.8e308), and "2s" starts
    // with a good number but has text left over. "5:.png" has the ending but no name in front of
    // it.
    const ShotCase cases[] = {
        {"abc:a.png", "--shot needs a time in seconds, a number from 0 up, got 'abc'"},
        {"-1:a.png", "got '-1'"},
        {"nan:a.png", "got 'nan'"},
        {"inf:a.png", "got 'inf'"},
        {"1e999:a.png", "got '1e999'"},
        {":a.png", "got ''"},
        {"2s:a.png", "got '2s'"},
        {"5", "--shot takes TIME:FILE.png, got '5' (no ':')"},
        {"a.png", "(no ':')"},
        {"5:", "--shot needs a file after the ':'"},
        {"5:shot.jpg", "'shot.jpg' does not end in .png"},
        {"5:shot", "'shot' does not end in .png"},
        {"5:.png", "'.png' does not end in .png"},
        {"5:missing/a.png", "the folder 'missing' of 'missing/a.png' does not exist"},
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE("--shot " + c.value);
        // Both spellings of the option must be refused alike. In the first one "-1:a.png" is an
        // argument of its own that starts with a dash, and still has to be read as the value of
        // --shot.
        for (const auto& args :
             {std::vector<std::string>{"play", "--data", Data(), "--shot", c.value},
              std::vector<std::string>{"play", "--data", Data(), "--shot=" + c.value}}) {
            Outcome o = Run(args);
            EXPECT_EQ(o.exitCode, 2) << o.err;
            EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
            EXPECT_NE(o.err.find("usage: rider play"), std::string::npos) << o.err;
            EXPECT_EQ(o.out, "");
        }
    }
    // One check after the loop covers all 28 runs, since they share the same data folder and
    // nothing removes it between them.
    EXPECT_FALSE(fs::exists(Data())) << "nothing was played, so nothing was stored";
}

// Help that was asked for goes to stdout with status 0, while the usage after a bad option goes to
// stderr with status 2.
TEST_F(RiderPictureOptions, TheHelpDescribesTheWindowAndTheShots) {
    Outcome o = Run({"play", "--help"});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_NE(o.out.find("[--shot TIME:FILE.png]..."), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("  --window           play in a window"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("Closing the window stops the run (status 1)"), std::string::npos);
    EXPECT_NE(o.out.find("  --shot TIME:FILE   write the screen at TIME seconds"),
              std::string::npos);
}

// Status 1 rather than 2: the command line is well formed, but the machine cannot do what it asks.
TEST_F(RiderPictureOptions, AWindowWithoutADisplayExitsOneBeforeTheRunSayingHowToGoOn) {
    Outcome o = Run({"play", "--data", Data(), "--window"});
    EXPECT_EQ(o.exitCode, 1) << o.err;
    EXPECT_NE(o.err.find("rider play: cannot open the window: no display"), std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find("set DISPLAY or run without --window"), std::string::npos) << o.err;
    // The "rider: playing" line on stdout marks a started run, so its absence shows that the
    // refusal came first.
    EXPECT_EQ(o.out.find("rider: playing"), std::string::npos) << o.out;
    EXPECT_FALSE(fs::exists(Data()));
}

// libglvnd finds OpenGL through the vendor files EGL names; with none, the machine has none.
TEST_F(RiderPictureOptions, AShotWithoutOpenGLExitsOneBeforeTheRunAndAPlainRunNeverAsks) {
    const std::map<std::string, std::string> noOpenGL = {
        {"__EGL_VENDOR_LIBRARY_FILENAMES", (scratch.path() / "no-vendor.json").string()}};
    Outcome o = Run({"play", "--data", Data(), "--shot", "1:a.png"}, noOpenGL);
    EXPECT_EQ(o.exitCode, 1) << o.err;
    EXPECT_NE(o.err.find("rider play: --shot needs OpenGL, and there is none: "), std::string::npos)
        << o.err;
    EXPECT_EQ(o.out.find("rider: playing"), std::string::npos) << o.out;
    EXPECT_FALSE(fs::exists(scratch.path() / "a.png"));
    EXPECT_FALSE(fs::exists(Data()));

    // Headless without shots: the device is never started, so its absence changes nothing.
    Outcome plain = Run({"play", "--quiet", "--data", Data(), "--max-frames", "30"}, noOpenGL);
    // Status 1 is also what the refusal above gives, so the status alone cannot tell the two
    // apart; the texts on stderr show that the frame limit ended this run and not OpenGL.
    EXPECT_EQ(plain.err.find("OpenGL"), std::string::npos) << plain.err;
    EXPECT_EQ(plain.exitCode, 1) << "the run did not end within 30 frames";
    EXPECT_NE(plain.err.find("did not end within 30 frames"), std::string::npos) << plain.err;
}

// With a display given, the missing display is ruled out as the cause, which leaves OpenGL. The
// message opens as it does without a display, but the advice differs.
TEST_F(RiderPictureOptions, AWindowOnADisplayWithoutOpenGLExitsOneBeforeTheRun) {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as unset, like a null one.
    if (!display || !*display)
        GTEST_SKIP() << "no display: DISPLAY is not set (scripts/test runs Xvfb)";
    // The display is handed over explicitly because the fixture's environment does not take it
    // from the test process.
    Outcome o =
        Run({"play", "--data", Data(), "--window"},
            {{"DISPLAY", display},
             {"__EGL_VENDOR_LIBRARY_FILENAMES", (scratch.path() / "no-vendor.json").string()}});
    EXPECT_EQ(o.exitCode, 1) << o.err;
    EXPECT_NE(o.err.find("rider play: cannot open the window: "), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("run without --window to play headless"), std::string::npos) << o.err;
    EXPECT_EQ(o.out.find("rider: playing"), std::string::npos) << o.out;
    EXPECT_FALSE(fs::exists(Data()));
}

TEST_F(RiderPictureOptions, ClosingTheWindowStopsTheRunWithExitOne) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no display: DISPLAY is not set (scripts/test runs Xvfb)";
    // Must exist before Run, which returns only once the program has ended: the closer's own
    // thread has to close the window in the meantime.
    rider_test::WindowCloser closer(display, "rider");
    // Stops the test here if the display could not be opened, since no thread would then be
    // watching and the program could wait for a touch with nobody to close its window.
    ASSERT_TRUE(closer.opened());
    // SDL's dummy audio driver needs no sound device, so the outcome does not depend on the
    // machine having one.
    Outcome o = Run({"play", "--data", Data(), "--window"},
                    {{"DISPLAY", display}, {"SDL_AUDIODRIVER", "dummy"}});
    // Tells that the closer found the window and sent its request; the status and the message
    // below show that the program obeyed it.
    EXPECT_TRUE(closer.closed());
    EXPECT_EQ(o.exitCode, 1) << o.err;
    // The first launch waits for a touch, so the run's clock has not started yet.
    EXPECT_NE(o.err.find("rider play: the window was closed before the run's clock started: the "
                         "run did not end"),
              std::string::npos)
        << o.err;
    EXPECT_EQ(o.out.find("rider: result"), std::string::npos) << o.out;
}

}  // namespace
