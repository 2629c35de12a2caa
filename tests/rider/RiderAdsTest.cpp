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
        std::ofstream(file) << text;
        return file.string();
    }
    std::string Data() const { return (scratch.path() / "data").string(); }

    ScratchFolder scratch;
};

TEST_F(RiderAds, AdSettingsThatCannotBeReadStopTheRunNamingTheEntry) {
    const std::string good =
        R"("appId": "a", "rewardedUnit": "r", "interstitialUnit": "i", "bannerUnit": "b",
           "networkName": "Simulated")";
    struct Case {
        std::string text;
        std::string err;
    };
    const Case cases[] = {
        {"{" + good + R"(, "simulation": {"requests": [{}, {"outcome": "closd"}]}})",
         "simulation.requests[1].outcome: 'closd' is not one of closed"},
        {"{" + good + R"(, "simulation": {"requests": [{"loadDelay": "soon"}]}})",
         "simulation.requests[0].loadDelay must be a number of seconds"},
        {R"({"appId": "a"})", "rewardedUnit is missing or empty"},
        {"{" + good + ", ", "not JSON"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string file = Write("ads" + std::to_string(n++) + ".json", c.text);
        const Outcome o = Run({"play", "--data", Data(), "--ads", file});
        EXPECT_NE(o.exitCode, 0) << c.err;
        EXPECT_NE(o.exitCode, -1) << c.err;
        EXPECT_NE(o.err.find(file + ": " + c.err), std::string::npos) << o.err;
    }
    const Outcome missing = Run({"play", "--data", Data(), "--ads", "nowhere.json"});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.err.find("nowhere.json: cannot be read"), std::string::npos) << missing.err;
    EXPECT_FALSE(fs::exists(fs::path(Data()) / "prefs.sqlite")) << "the game started";
}

}  // namespace
