/*
 * Runs `rider services`, which prints what a data folder stores, and checks that looking changes
 * nothing. The tests compare the folder before and after, or check that a missing one was not
 * created. Exit codes separate the outcomes: 0 for a report, even about a missing folder, 1 when a
 * store cannot be read but the rest is still printed, and 2 for a bad command line or settings
 * file. The time zone is fixed so that printed due times do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "RiderProcess.h"

namespace {

namespace fs = std::filesystem;
using rider_test::Outcome;
using rider_test::ReadFile;
using rider_test::ScratchFolder;
using rider_test::WriteFile;

// Every file of a folder with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    // The map is ordered by file name, so two snapshots compare equal whatever order the directory
    // is listed in. Subfolders are not descended into, and a missing folder throws, so call this
    // only once the folder exists.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadFile(entry.path());
    return files;
}

// `rider services` for a fresh user whose device is two hours ahead of UTC.
class RiderServices : public ::testing::Test {
  protected:
    Outcome Run(std::vector<std::string> args) const {
        auto p = rider_test::FreshUser(RIDER_PROGRAM, scratch, std::move(args));
        p.environment["TZ"] = "RDR-02";  // POSIX: two hours east of UTC
        return p.Run();
    }
    fs::path Data() const { return scratch.path() / "data"; }

    ScratchFolder scratch;
};

TEST_F(RiderServices, BadCommandLinesAreRefusedWithTheUsage) {
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    // `--data` as the last word has no value at all, while `--data=` carries an empty one. They
    // are separate errors with separate messages.
    const Case cases[] = {
        {{"services", "extra"}, "unexpected argument 'extra'"},
        {{"services", "--data"}, "option '--data' needs a value"},
        {{"services", "--data="}, "--data needs a folder"},
        {{"services", "--song", "x"}, "unknown option '--song'"},
    };
    for (const Case& c : cases) {
        const Outcome o = Run(c.args);
        EXPECT_EQ(o.exitCode, 2) << c.err;
        EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("usage: rider services [--data DIR] [--settings FILE]"),
                  std::string::npos)
            << o.err;
    }
    // Only the first element spells out its type. The loop deduces its element type from that one,
    // and the second pair of braces then converts to it.
    for (const std::vector<std::string>& help :
         {std::vector<std::string>{"services", "--help"}, {"help", "services"}}) {
        const Outcome o = Run(help);
        EXPECT_EQ(o.exitCode, 0);
        EXPECT_NE(o.out.find("PP_NativeAdOrTVPack"), std::string::npos) << o.out;
    }
    EXPECT_NE(Run({"--help"}).out.find("  services  "), std::string::npos);
    // This stands after all the runs above, so it covers both the refused command lines and the
    // help texts. None of them may create the default data folder.
    EXPECT_FALSE(fs::exists(scratch.path() / "xdg" / "rider")) << "no data folder was made";
}

TEST_F(RiderServices, AMissingDataFolderIsSaidAndNotMade) {
    const Outcome o = Run({"services", "--data", Data().string()});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    // Comparing the position with 0 demands that the output starts with this line, not merely that
    // it contains it.
    EXPECT_EQ(o.out.find("rider: data folder " + Data().string() +
                         " does not exist: nothing is stored\n"),
              0u)
        << o.out;
    EXPECT_NE(o.out.find("pending notifications (notifications.json):\n  none\n"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("coin double: not running (never started)\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(Data()));
}

// After a run the report reads what the run stored, and leaves every file as it was.
TEST_F(RiderServices, ReadsWhatARunStoredAndChangesNoFile) {
    // A real run comes first so that the stores hold genuine values: the camera type given here
    // and one played and passed song, which the counters and the rate-us line below rely on.
    ASSERT_EQ(
        Run({"play", "--quiet", "--data", Data().string(), "--camera", "HugeRotation"}).exitCode,
        0);
    // A reminder as the notification service keeps it: due 2037-01-02T00:00:00Z.
    WriteFile(Data() / "notifications.json",
              R"({"version":1,"pending":[{"id":22222,"channel":"ChannelId","title":"Rider",)"
              R"("text":"Come back","due":2114467200000}]})");
    // The snapshot is taken after the reminder is written, so any difference at the end can only
    // come from the `services` run.
    const auto before = Contents(Data());
    const Outcome o = Run({"services", "--data", Data().string()});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    // The due time is stored in milliseconds since the epoch: 2114467200000 is midnight UTC on
    // 2037-01-02, which on a device two hours ahead prints as 02:00:00+02:00.
    for (const char* line : {
             "  Camera_Type = \"HugeRotation\" (platform store)\n",
             "  PP_AdProvider = 0 (platform store)\n",
             "  PP_SongBadge = \"[]\" (preferences)\n",
             "pending notifications (notifications.json):\n"
             "  22222  due 2037-01-02T02:00:00+02:00  title \"Rider\"  text \"Come back\"  "
             "channel \"ChannelId\"\n",
             "play counters: PlayGameTime 1, PassSongTime 1\n",
             "rate-us: not shown (it waits for a second passed song)\n",
         }) {
        EXPECT_NE(o.out.find(line), std::string::npos) << line << "\n" << o.out;
    }
    EXPECT_EQ(Contents(Data()), before);
}

// A store that cannot be read is named and left as it is (the game would set it aside); the
// rest is still printed.
TEST_F(RiderServices, ABrokenStoreFileIsNamedAndLeftUntouched) {
    fs::create_directories(Data());
    // The text stops before the closing `]}`, so it is cut-off JSON rather than valid JSON with
    // odd content.
    const std::string broken = R"({"version":1,"pending":[{"id":1})";
    WriteFile(Data() / "notifications.json", broken);
    WriteFile(Data() / "remote_config.json", "not json");
    const Outcome o = Run({"services", "--data", Data().string()});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.err.find("rider services: the notification list " +
                         (Data() / "notifications.json").string() + " cannot be read ("),
              std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find("rider services: the remote configuration store " +
                         (Data() / "remote_config.json").string() + " cannot be read ("),
              std::string::npos)
        << o.err;
    // Both stores failed by now, yet the counters must still be printed: one bad store does not
    // end the report.
    EXPECT_NE(o.out.find("play counters: "), std::string::npos) << o.out;
    EXPECT_EQ(ReadFile(Data() / "notifications.json"), broken);
    EXPECT_EQ(ReadFile(Data() / "remote_config.json"), "not json");
    EXPECT_EQ(Contents(Data()).size(), 2u) << "nothing was set aside or made";
}

TEST_F(RiderServices, TheSettingsNameTheFetchFileAndABadOneIsRefused) {
    // The fetch file is given by a relative name and must resolve against the folder of the
    // settings file, here `deploy`, not the data folder. It is never written, and the exit code is
    // still 0, so the command names the file without needing it to exist.
    WriteFile(scratch.path() / "deploy" / "settings.json",
              R"({"remoteConfig": {"file": "remote.json"}})");
    const Outcome named = Run({"services", "--data", Data().string(), "--settings",
                               (scratch.path() / "deploy" / "settings.json").string()});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_NE(named.out.find("remote configuration: a fetch reads " +
                             (scratch.path() / "deploy" / "remote.json").string() + "\n"),
              std::string::npos)
        << named.out;
    WriteFile(scratch.path() / "bad.json", "{");
    const Outcome bad = Run({"services", "--data", Data().string(), "--settings",
                             (scratch.path() / "bad.json").string()});
    // A bad settings file gives 2, unlike the 1 of an unreadable store.
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find((scratch.path() / "bad.json").string()), std::string::npos) << bad.err;
}

}  // namespace
