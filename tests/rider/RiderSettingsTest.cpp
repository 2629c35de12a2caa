/*
 * Checks how the rider program finds, refuses and applies its settings file. Most runs ask for the
 * song `Nope_Z_99`, which does not exist, so the program boots and then stops quickly with exit
 * code 2. A refused settings file gives 2 as well, so the code alone does not tell the two apart:
 * the data folder line, printed on boot, and the error text do.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RiderProcess.h"

namespace {

namespace fs = std::filesystem;
using rider_test::FreshUser;
using rider_test::Outcome;
using rider_test::RiderProcess;
using rider_test::ScratchFolder;
using rider_test::WriteFile;

class RiderSettings : public ::testing::Test {
  protected:
    // Runs anew for each test, since a fixture object is built per test. `absent.json` is
    // deliberately not written here, as one case needs a missing file.
    RiderSettings() {
        WriteFile(Path("good.json"),
                  "{\"links\": {\"discord\": \"https://example.invalid/chat\"}}");
        WriteFile(Path("broken.json"), "{\"links\": ");
        WriteFile(Path("script.txt"), "# nothing to do\n");
    }
    std::string Path(const std::string& name) const { return (scratch.path() / name).string(); }
    std::string Data() const { return Path("data"); }
    RiderProcess Rider(std::vector<std::string> args) const {
        return FreshUser(RIDER_PROGRAM, scratch, std::move(args));
    }
    // The data folder line serves as the sign that start-up got past the settings.
    static bool Booted(const Outcome& o) {
        return o.out.find("rider: data folder ") != std::string::npos;
    }

    ScratchFolder scratch;
};

TEST_F(RiderSettings, EveryCommandRefusesASettingsFileThatIsNotJsonOrMissingNamingIt) {
    struct Case {
        std::vector<std::string> command;
        const char* file;
    };
    const std::string script = Path("script.txt");
    // Path(".") is the scratch folder itself, so the third row covers a path that exists but is a
    // directory.
    const Case cases[] = {
        {{"play", "--song=Nope_Z_99"}, "broken.json"},
        {{"play", "--song=Nope_Z_99"}, "absent.json"},
        {{"play", "--song=Nope_Z_99"}, "."},
        {{"ui", script}, "broken.json"},
        {{"songs"}, "broken.json"},
        {{"songs"}, "absent.json"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.command;
        const std::string file = Path(c.file);
        // The options go right after the command word, so `ui SCRIPT` becomes `ui --data DIR
        // --settings FILE SCRIPT` and the script stays the last argument.
        args.insert(args.begin() + 1, {"--data", Data(), "--settings", file});
        const Outcome o = Rider(args).Run();
        SCOPED_TRACE(c.command[0] + " " + c.file);
        EXPECT_EQ(o.exitCode, 2) << o.err;
        EXPECT_NE(o.err.find("rider: " + file + ":"), std::string::npos) << o.err;
        EXPECT_FALSE(Booted(o)) << o.out;
        // Nothing of the player's data was touched.
        EXPECT_FALSE(fs::exists(fs::path(Data()) / "prefs.sqlite"));
    }
}

TEST_F(RiderSettings, TheFileIsTheOptionThenRiderSettingsThenTheDataFolders) {
    fs::create_directories(Data());
    struct Case {
        bool option;              // --settings good.json
        const char* environment;  // RIDER_SETTINGS, when set
        bool brokenDefault;       // a broken settings.json in the data folder
        const char* refused;      // the file named in the refusal, or none: the game boots
    };
    // Each row puts a broken file at a place that must lose or be the one refused. In the first
    // row both lower places are broken and the game still boots, which shows that they are not
    // read once the option is given. An empty RIDER_SETTINGS counts as unset, so the fourth row
    // ends the same as the fifth.
    const Case cases[] = {
        {true, "broken.json", true, nullptr},
        {false, "broken.json", false, "broken.json"},
        {false, "good.json", true, nullptr},
        {false, "", true, "data/settings.json"},
        {false, nullptr, true, "data/settings.json"},
        {false, nullptr, false, nullptr},  // no file at all: offline, and the game boots
    };
    for (const Case& c : cases) {
        // The rows share one data folder, so the default file is written or removed each time to
        // keep one row from leaking into the next. Removing a file that is not there is no error.
        if (c.brokenDefault) {
            WriteFile(fs::path(Data()) / "settings.json", "not json");
        } else {
            fs::remove(fs::path(Data()) / "settings.json");
        }
        RiderProcess p = Rider({"play", "--song=Nope_Z_99", "--data", Data()});
        if (c.option) p.args.push_back("--settings=" + Path("good.json"));
        // A null pointer leaves the variable unset, while "" sets it to an empty string. The empty
        // case skips Path, which would turn it into the scratch folder's own path.
        if (c.environment)
            p.environment["RIDER_SETTINGS"] = *c.environment ? Path(c.environment) : "";
        const Outcome o = p.Run();
        SCOPED_TRACE(std::string(c.environment ? c.environment : "(unset)") +
                     (c.option ? " with the option" : ""));
        EXPECT_EQ(o.exitCode, 2) << o.err;  // the refusal, or the unknown song after booting
        if (c.refused) {
            EXPECT_NE(o.err.find("rider: " + Path(c.refused) + ":"), std::string::npos) << o.err;
            EXPECT_FALSE(Booted(o)) << o.out;
        } else {
            EXPECT_TRUE(Booted(o)) << o.out << o.err;
        }
    }
}

TEST_F(RiderSettings, AnEmptySettingsOptionIsAUsageError) {
    const Outcome o = Rider({"play", "--settings="}).Run();
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_NE(o.err.find("--settings needs a file"), std::string::npos) << o.err;
}

}  // namespace

namespace {

TEST_F(RiderSettings, OfflineMakesTheNetworkReachabilityReportNone) {
    struct Case {
        std::vector<std::string> extra;
        bool saysOffline;
    };
    // The last row is still offline, but `--quiet` silences the line, so the expectation is about
    // what is printed and not about the network state.
    const Case cases[] = {{{"--offline"}, true}, {{}, false}, {{"--offline", "--quiet"}, false}};
    for (const Case& c : cases) {
        std::vector<std::string> args = {"play", "--song=Nope_Z_99", "--data", Data()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const Outcome o = Rider(args).Run();
        EXPECT_EQ(o.exitCode, 2) << o.err;  // the unknown song, after booting
        EXPECT_EQ(
            o.out.find("rider: offline: the network reports NotReachable\n") != std::string::npos,
            c.saysOffline)
            << o.out;
    }
    EXPECT_EQ(Rider({"ui", "--offline", Path("script.txt")}).Run().exitCode, 2);  // play only
}

}  // namespace

namespace {

// The remote configuration fetched from the file the settings name is applied before the run,
// kept in the data folder, and still applied by a later start whose fetch fails; a value of the
// wrong type is refused by its key and its default stands.
TEST_F(RiderSettings, TheRemoteValuesAppliedAtStartUpArePrintedAndKeptForALaterFailedFetch) {
    // `PP_AdProvider` gets text where a number is expected, so it is the value to be refused. The
    // other two are well formed and must come through.
    WriteFile(Path("remote.json"),
              R"({"Camera_Type": "HugeRotation", "InterstitialCD": 2.5, "PP_AdProvider": "two"})");
    WriteFile(Path("fetching.json"), R"({"remoteConfig": {"file": "remote.json"}})");
    const std::vector<std::string> song = {"play", "--song=Nope_Z_99", "--data", Data()};
    std::vector<std::string> args = song;
    args.insert(args.end(), {"--settings", Path("fetching.json")});
    const Outcome first = Rider(args).Run();
    EXPECT_EQ(first.exitCode, 2) << first.err;  // the unknown song, after the start-up
    // The line mixes sources: the first two values are fetched, and the rest are defaults,
    // including the 0 that stands in for the refused "two".
    const std::string applied =
        "rider: remote configuration applied: Camera_Type=HugeRotation InterstitialCD=2.5 "
        "IsInvincibleWhileEasy=true PP_SongBadge=[] PP_AdProvider=0 PP_NativeAdOrTVPack=0\n";
    EXPECT_NE(first.out.find(applied), std::string::npos) << first.out;
    EXPECT_NE(first.err.find("PP_AdProvider"), std::string::npos) << first.err;
    EXPECT_TRUE(fs::exists(fs::path(Data()) / "remote_config.json"));
    // No file to fetch from: the values activated before stand.
    const Outcome later = Rider(song).Run();
    // This run has no settings file, so the identical line can only come from what the first run
    // kept in the data folder.
    EXPECT_NE(later.out.find(applied), std::string::npos) << later.out;
    // The services unavailable: nothing is applied.
    WriteFile(Path("unavailable.json"),
              R"({"services": {"dependencyStatus": "UnavailableMissing"}})");
    // Starting again from `song` drops the earlier `--settings`. The data folder still holds the
    // kept values, so the missing line shows that unavailable services stop even those from being
    // applied.
    args = song;
    args.insert(args.end(), {"--settings", Path("unavailable.json")});
    const Outcome none = Rider(args).Run();
    EXPECT_EQ(none.out.find("remote configuration applied"), std::string::npos) << none.out;
    EXPECT_NE(none.err.find("UnavailableMissing"), std::string::npos) << none.err;
}

}  // namespace
