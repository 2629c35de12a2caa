/*
 * Checks that the "ads" section of a settings file is laid over a set of built-in defaults, entry
 * by entry. Each test writes JSON into a temporary folder, reads it back through the engine's
 * settings reader and hands the result with Defaults() to AdSettings::FromSettings. Values the
 * JSON doesn't give must come out as the defaults, and a simulation script named by a relative
 * path must be found beside the settings file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/Settings.h"
#include "game/services/AdSettings.h"
#include "support/AudioFiles.h"

namespace {

using Game::AdSettings;

// Each field has a value of its own, so a swapped or lost field shows up. Seed 1 also differs from
// the script's 9, which tells the two sources apart.
AdSettings Defaults() {
    AdSettings d;
    d.appId = "content-app";
    d.rewardedUnit = "content-rewarded";
    d.interstitialUnit = "content-interstitial";
    d.bannerUnit = "content-banner";
    d.networkName = "ContentNet";
    d.simulation.seed = 1;
    return d;
}

class AdSettingsTest : public ::testing::Test {
  protected:
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const auto file = folder.path() / name;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so it's flushed and closed at the end of this statement,
        // before a reader opens the file.
        std::ofstream(file) << text;
        return file;
    }
    engine::Settings Read(const std::string& text) const {
        auto settings = engine::Settings::Read(Write("deploy/settings.json", text));
        EXPECT_TRUE(settings) << settings.error().message;
        // A failed read has already been recorded as a test failure; empty settings let the test
        // run on without dereferencing an error.
        return settings ? *settings : engine::Settings();
    }

    testing_support::TempFolder folder{"adsettings"};
};

TEST_F(AdSettingsTest, SettingsWithoutAdEntriesLeaveTheContentDefaults) {
    for (const char* text : {"{}", R"({"attribution": {"apiKey": "k"}})"}) {
        SCOPED_TRACE(text);
        auto ads = AdSettings::FromSettings(Read(text), Defaults());
        ASSERT_TRUE(ads) << ads.error().message;
        EXPECT_EQ(ads->appId, "content-app");
        EXPECT_EQ(ads->rewardedUnit, "content-rewarded");
        EXPECT_EQ(ads->bannerUnit, "content-banner");
        EXPECT_EQ(ads->networkName, "ContentNet");
        EXPECT_EQ(ads->simulation.seed, 1u);
    }
}

TEST_F(AdSettingsTest, TheAdEntriesGiveTheIdsUnitsAndTheScriptFromBesideTheSettingsFile) {
    // Lies in deploy/, the folder Read() writes settings.json to, so "sim/script.json" resolves
    // from there.
    Write("deploy/sim/script.json",
          R"({"seed": 9, "currency": "EUR", "requests": [{"outcome": "cannotShow"}]})");
    auto ads = AdSettings::FromSettings(
        Read(R"({"ads": {"appId": "app-1", "rewardedUnit": "r-1", "interstitialUnit": "i-1",
                         "bannerUnit": "b-1", "networkName": "Net-1",
                         "simulation": "sim/script.json"}})"),
        Defaults());
    ASSERT_TRUE(ads) << ads.error().message;
    EXPECT_EQ(ads->appId, "app-1");
    EXPECT_EQ(ads->rewardedUnit, "r-1");
    EXPECT_EQ(ads->interstitialUnit, "i-1");
    EXPECT_EQ(ads->bannerUnit, "b-1");
    EXPECT_EQ(ads->networkName, "Net-1");
    EXPECT_EQ(ads->simulation.seed, 9u);
    EXPECT_EQ(ads->simulation.currencyCode, "EUR");
    ASSERT_EQ(ads->simulation.requests.size(), 1u);
    EXPECT_EQ(ads->simulation.requests[0].outcome, engine::AdScript::Outcome::CannotShow);
}

TEST_F(AdSettingsTest, OneEntryGivenKeepsTheOtherDefaults) {
    auto ads = AdSettings::FromSettings(Read(R"({"ads": {"bannerUnit": "b-2"}})"), Defaults());
    ASSERT_TRUE(ads) << ads.error().message;
    EXPECT_EQ(ads->bannerUnit, "b-2");
    EXPECT_EQ(ads->appId, "content-app");
    EXPECT_EQ(ads->simulation.seed, 1u);
}

}  // namespace
