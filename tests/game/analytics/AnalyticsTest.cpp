#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ManualClock.h"
#include "engine/WallClock.h"
#include "game/GameFixture.h"
#include "game/analytics/AnalysicDefine.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/LocalAnalyticsLog.h"
#include "game/currency/Currency.h"

namespace {

using Game::AnalysicDefine;
using Game::AnalyticsManager;
using Params = AnalyticsManager::Parameters;

class AnalyticsTest : public game_test::GameTest {
  protected:
    std::vector<std::string> Lines(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(AnalyticsTest, WithNoSinkInstalledEveryOperationReturnsWithoutEffect) {
    AnalyticsManager::LogCustomEvent("Battle_Start", {{"SongId", std::string("s")}});
    AnalyticsManager::LogUserProperties("Camera_Type", "1");
    AnalyticsManager::LogCurrentScreen("Home");
    AnalyticsManager::LogTutorialStart();
    AnalyticsManager::LogTutorialComplete();
    AnalyticsManager::LogLevelUp("rider", 2);
    AnalyticsManager::LogEarnCurrency("Coin", 1, "x");
    AnalyticsManager::LogConsumeCurrency("Coin", 1, "x");
    EXPECT_FALSE(std::filesystem::exists(data.path / Game::LocalAnalyticsLog::kDefaultFile));
    EXPECT_TRUE(log.sink->Messages(engine::LogLevel::Warning).empty());
}

TEST_F(AnalyticsTest, EachOperationCallsItsSinkWithTheSameArguments) {
    std::vector<std::string> calls;
    AnalyticsManager::LogCustomEventImpl = [&](const std::string& n, const Params& p) {
        calls.push_back(n + "#" + std::to_string(p.size()));
    };
    AnalyticsManager::LogLevelUpImpl = [&](const std::string& c, int32_t l) {
        calls.push_back(c + std::to_string(l));
    };
    AnalyticsManager::LogEarnCurrencyImpl = [&](const std::string& c, int32_t a,
                                                const std::string& s) {
        calls.push_back(c + std::to_string(a) + s);
    };
    AnalyticsManager::LogCustomEvent(
        AnalysicDefine::Event::LogEvent_Soda_Rush,
        {{AnalysicDefine::EventParameters::Ads_Type, std::string("free")}});
    AnalyticsManager::LogLevelUp("rider", 3);
    AnalyticsManager::LogEarnCurrency("Coin", 5, "draw");
    EXPECT_EQ(calls, (std::vector<std::string>{"Soda_Rush#1", "rider3", "Coin5draw"}));
}

TEST_F(AnalyticsTest, TheLocalLogAppendsOneJsonLinePerCallToTheDataFolder) {
    engine::WallClock::Set(std::make_shared<engine::ManualClock>(1'766'700'000'000));
    auto local = std::make_shared<Game::LocalAnalyticsLog>();
    Game::InstallAnalyticsSinks({local});
    using P = AnalysicDefine::EventParameters;
    AnalyticsManager::LogCustomEvent(AnalysicDefine::Event::LogEvent_Battle_Start,
                                     {{P::SongId, std::string("Song_01")},
                                      {P::SongType, Game::Currency::Type::Coin},
                                      {P::Progress, 0.5f},
                                      {P::Score, int32_t{1200}},
                                      {P::IsFullCombo, true}});
    AnalyticsManager::LogUserProperties("InterstitialCD", "30");
    AnalyticsManager::LogTutorialStart();
    auto lines = Lines(data.path / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(
        lines[0],
        R"({"time":1766700000000,"kind":"event","name":"Battle_Start","parameters":{"SongId":"Song_01",)"
        R"("SongType":"Coin","Progress":0.5,"Score":1200,"IsFullCombo":true}})");
    EXPECT_EQ(
        lines[1],
        R"({"time":1766700000000,"kind":"user_property","name":"InterstitialCD","value":"30"})");
    EXPECT_EQ(lines[2], R"({"time":1766700000000,"kind":"tutorial_start"})");
}

TEST_F(AnalyticsTest, ChainedSinksEachReceiveTheEventInOrder) {
    struct Counting : Game::IAnalyticsSink {
        std::vector<std::string>* out;
        std::string tag;
        void LogCustomEvent(const std::string& n, const Params&) override {
            out->push_back(tag + n);
        }
        void LogUserProperty(const std::string&, const std::string&) override {}
        void LogTutorialStart() override {}
        void LogTutorialComplete() override {}
    };
    std::vector<std::string> seen;
    auto a = std::make_shared<Counting>();
    a->out = &seen;
    a->tag = "a:";
    auto b = std::make_shared<Counting>();
    b->out = &seen;
    b->tag = "b:";
    Game::InstallAnalyticsSinks({a, b});
    AnalyticsManager::LogCustomEvent("UnlockPack", {});
    EXPECT_EQ(seen, (std::vector<std::string>{"a:UnlockPack", "b:UnlockPack"}));
}

TEST_F(AnalyticsTest, ARefusedLogPathWritesNothingAndSaysSo) {
    Game::LocalAnalyticsLog local("../outside.jsonl");
    EXPECT_FALSE(local.File().has_value());
    local.LogTutorialComplete();
    EXPECT_TRUE(log.sink->Contains("path refused", engine::LogLevel::Warning));
    EXPECT_FALSE(std::filesystem::exists(data.path.parent_path() / "outside.jsonl"));
}

TEST_F(AnalyticsTest, TheLevelFilterEventIsThePrefixAndTheSongId) {
    EXPECT_EQ(AnalysicDefine::Event::LogEvent_Filter_Level("Song_07"), "Z_Song_07");
}

}  // namespace
