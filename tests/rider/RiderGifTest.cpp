/*
 * Plays whole runs through the program and checks either the printed reason for having no GIF or
 * the saved GIF itself, decoded with giflib. The steps of the test share one data folder and
 * depend on their order: the first run makes the preferences database, SetEffectsLevel edits it
 * while no run is open, and the later runs read the new level.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RiderProcess.h"

namespace {

namespace fs = std::filesystem;
using rider_test::FreshUser;
using rider_test::Outcome;
using rider_test::ScratchFolder;

class RiderGif : public ::testing::Test {
  protected:
    Outcome Run(std::vector<std::string> args) const {
        return FreshUser(RIDER_PROGRAM, scratch, std::move(args)).Run();
    }
    std::string Data() const { return (scratch.path() / "data").string(); }
    // The effects level as the settings window stores it.
    void SetEffectsLevel(int level) const {
        sqlite3* db = nullptr;
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(sqlite3_open((fs::path(Data()) / "prefs.sqlite").c_str(), &db), SQLITE_OK);
        const std::string sql =
            "UPDATE prefs SET value = " + std::to_string(level) + " WHERE key = 'VFXInt'";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // An UPDATE that matches no row still returns SQLITE_OK, so the change count is what
        // proves that an earlier run had stored the key.
        EXPECT_EQ(sqlite3_changes(db), 1);
        sqlite3_close(db);
    }
    // The text after `prefix` up to the end of its line, or "" when no line starts with it.
    static std::string LineAfter(const std::string& out, const std::string& prefix) {
        // The newline in front ties the prefix to the start of a line, and the + 1 below steps
        // over it. For "\nrider: run GIF a.gif\n" the match is at 0, the text starts at 0 + 1 + 15
        // = 16, and "a.gif" is returned. If no newline follows, the length is larger than what
        // remains and substr stops at the end.
        const auto at = out.find("\n" + prefix);
        if (at == std::string::npos) return "";
        const auto start = at + 1 + prefix.size();
        return out.substr(start, out.find('\n', start) - start);
    }

    ScratchFolder scratch;
};

TEST_F(RiderGif, APlaySaysWhyItHasNoGifAndALongRunAtAHigherEffectsLevelPrintsItsSavedFile) {
    // The phone's first effects level is the lowest: no GIF.
    Outcome first = Run({"play", "--quiet", "--data", Data()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(LineAfter(first.out, "rider: no run GIF: "), "the effects level is the lowest")
        << first.out;
    SetEffectsLevel(2);
    // The default song ends before the recording moment.
    Outcome shortRun = Run({"play", "--quiet", "--data", Data()});
    ASSERT_EQ(shortRun.exitCode, 0) << shortRun.err;
    EXPECT_EQ(LineAfter(shortRun.out, "rider: no run GIF: "),
              "the run ended before its recording moment (35 to 55 s)")
        << shortRun.out;
    Outcome longRun =
        Run({"play", "--quiet", "--data", Data(), "--song", "EDM_A_02", "--unlock", "coins"});
    ASSERT_EQ(longRun.exitCode, 0) << longRun.err;
    const std::string path = LineAfter(longRun.out, "rider: run GIF ");
    ASSERT_NE(path, "") << longRun.out;
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(Data()) / "gif");
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    ASSERT_NE(gif, nullptr) << path;
    // Opening reads just the start of the file; the frames are counted as they are decoded, so
    // ImageCount is complete after the slurp.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->ImageCount, 75);
    EXPECT_EQ(gif->SWidth, 256);
    DGifCloseFile(gif, &error);
}

}  // namespace
