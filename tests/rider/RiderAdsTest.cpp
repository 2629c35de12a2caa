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

TEST_F(RiderAds, TheAdsOptionIsGone) {
    const std::string file = Write("ads.json", "{}");
    const Outcome o = Run({"play", "--data", Data(), "--ads", file});
    EXPECT_NE(o.exitCode, 0);
    EXPECT_NE(o.err.find("ads"), std::string::npos) << o.err;
}

}  // namespace
