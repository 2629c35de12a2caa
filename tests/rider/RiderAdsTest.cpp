#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RiderProcess.h"

namespace {

namespace fs = std::filesystem;
using rider_test::Outcome;
using rider_test::ScratchFolder;

class RiderAds : public ::testing::Test {
  protected:
    Outcome Run(std::vector<std::string> args) const {
        return rider_test::FreshUser(RIDER_PROGRAM, scratch, std::move(args)).Run();
    }
    std::string Write(const std::string& name, const std::string& text) const {
        const fs::path file = scratch.path() / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file.string();
    }
    std::string Data() const { return (scratch.path() / "data").string(); }

    ScratchFolder scratch;
};

// The ad entries of the settings file, and the simulated network's script the file names
// (relative to the settings file's folder), stop the run at start when bad, naming the file and
// the entry; nothing of the player's is made.
TEST_F(RiderAds, AdSettingsThatCannotBeReadStopTheRunNamingTheFileAndEntry) {
    struct Case {
        std::string ads;     // the "ads" object of the settings file
        std::string script;  // the script file's text; empty: none written
        std::string named;   // "settings" or "script": the file the message names
        std::string err;
    };
    const Case cases[] = {
        {R"({"simulation": "sim/script.json"})", R"({"requests": [{}, {"outcome": "closd"}]})",
         "script", "requests[1].outcome: 'closd' is not one of closed"},
        {R"({"simulation": "sim/script.json"})", R"({"requests": [{"loadDelay": "soon"}]})",
         "script", "requests[0].loadDelay must be a number of seconds"},
        {R"({"simulation": "sim/script.json"})", R"({"requests": [)", "script", "not JSON"},
        {R"({"simulation": "sim/nowhere.json"})", "", "settings", "the entry \"ads.simulation\": "},
        {R"({"rewardedUnit": 7})", "", "settings", "the entry \"ads.rewardedUnit\""},
        {R"({"appId": ""})", "", "settings", "the entry \"ads.appId\" is empty"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const std::string folder = "deploy" + std::to_string(n++);
        const std::string script =
            c.script.empty() ? "" : Write(folder + "/sim/script.json", c.script);
        const std::string settings = Write(folder + "/settings.json", R"({"ads": )" + c.ads + "}");
        const Outcome o = Run({"play", "--data", Data(), "--settings", settings});
        EXPECT_EQ(o.exitCode, 2);
        const std::string& file = c.named == "script" ? script : settings;
        EXPECT_NE(o.err.find(file + ": " + c.err), std::string::npos) << o.err;
        EXPECT_FALSE(fs::exists(fs::path(Data()) / "prefs.sqlite")) << "the game started";
    }
}

// A good script named relatively is found beside the settings file and the run plays; the
// content's defaults fill the entries the settings leave out.
TEST_F(RiderAds, AScriptNamedBesideTheSettingsPlays) {
    Write("deploy/sim/script.json", R"({"seed": 3, "requests": [{"outcome": "closed"}]})");
    const std::string settings = Write(
        "deploy/settings.json", R"({"ads": {"appId": "app-x", "simulation": "sim/script.json"}})");
    const Outcome o = Run({"play", "--data", Data(), "--settings", settings});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_TRUE(fs::exists(fs::path(Data()) / "prefs.sqlite"));
}

// The seconds of the one line "rider: ad ..." in `out` that has `head`, or -1 when there is not
// exactly one such line.
double AdSeconds(const std::string& out, const std::string& head) {
    if (rider_test::Count(out, "rider: ad ") != 1) return -1;
    const size_t at = out.find(head);
    if (at == std::string::npos) return -1;
    const size_t end = out.find(" s)\n", at);
    if (end == std::string::npos) return -1;
    return std::stod(out.substr(at + head.size(), end - at - head.size()));
}

// An unlock by an ad says the ad when its result comes: one that fails to show leaves the song
// locked, one that is watched to its close unlocks it. The facade waits one second before the
// provider and the provider one more before it shows, so each ad takes two seconds and the few
// frames its events need.
TEST_F(RiderAds, EachAdIsSaidWithItsKindTagResultAndSeconds) {
    ASSERT_EQ(Run({"play", "--quiet", "--data", Data()}).exitCode, 0);  // the first launch
    Write("deploy/fails.json", R"({"requests": [{"outcome": "failedToShow"}]})");
    Write("deploy/closes.json", R"({"requests": [{"outcome": "closed"}]})");
    const std::string fails =
        Write("deploy/fails-settings.json", R"({"ads": {"simulation": "fails.json"}})");
    const std::string closes =
        Write("deploy/closes-settings.json", R"({"ads": {"simulation": "closes.json"}})");
    const std::vector<std::string> unlock = {"play",      "--data",   Data(), "--song",
                                             "Rock_A_02", "--unlock", "ad"};
    auto with = [&](const std::string& settings) {
        auto args = unlock;
        args.insert(args.end(), {"--settings", settings});
        return Run(args);
    };

    const Outcome failed = with(fails);
    EXPECT_EQ(failed.exitCode, 2);
    EXPECT_NE(failed.err.find("the ad for 'Rock_A_02' gave no reward"), std::string::npos)
        << failed.err;
    const double failedSeconds =
        AdSeconds(failed.out, "rider: ad Rewarded \"UnlockSong\" (default unit) -> Faild (");
    EXPECT_GE(failedSeconds, 2.0) << failed.out;
    EXPECT_LT(failedSeconds, 3.0) << failed.out;

    const Outcome watched = with(closes);
    EXPECT_EQ(watched.exitCode, 0) << watched.err;
    const double watchedSeconds =
        AdSeconds(watched.out, "rider: ad Rewarded \"UnlockSong\" (default unit) -> Success (");
    EXPECT_GE(watchedSeconds, 2.0) << watched.out;
    EXPECT_LT(watchedSeconds, 3.0) << watched.out;
    // Said when the result came: before the run it unlocked.
    EXPECT_LT(watched.out.find("rider: ad Rewarded"), watched.out.find("rider: playing Rock_A_02"))
        << watched.out;
}

TEST_F(RiderAds, TheAdsOptionIsGone) {
    const std::string file = Write("ads.json", "{}");
    const Outcome o = Run({"play", "--data", Data(), "--ads", file});
    EXPECT_NE(o.exitCode, 0);
    EXPECT_NE(o.err.find("ads"), std::string::npos) << o.err;
}

}  // namespace
