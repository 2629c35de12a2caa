/*
 * Covers the analytics front end, whose operations pass their arguments to replaceable callbacks.
 * With no callback set, a call must do nothing and raise no error; with one set, it must receive
 * the arguments unchanged. The callbacks are static, so what one test installs has to be cleared
 * before the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/LocalAnalyticsLog.h"
#include "game/GameFixture.h"
#include "game/analytics/AnalysicDefine.h"
#include "game/analytics/AnalyticsManager.h"

namespace {

using Game::AnalysicDefine;
using Game::AnalyticsManager;
using Params = AnalyticsManager::Parameters;

class AnalyticsTest : public game_test::GameTest {};

TEST_F(AnalyticsTest, WithNoSinkInstalledEveryOperationReturnsWithoutEffect) {
    AnalyticsManager::LogCustomEvent("Battle_Start", {{"SongId", std::string("s")}});
    AnalyticsManager::LogUserProperties("Camera_Type", "1");
    AnalyticsManager::LogCurrentScreen("Home");
    AnalyticsManager::LogTutorialStart();
    AnalyticsManager::LogTutorialComplete();
    AnalyticsManager::LogLevelUp("rider", 2);
    AnalyticsManager::LogEarnCurrency("Coin", 1, "x");
    AnalyticsManager::LogConsumeCurrency("Coin", 1, "x");
    // Doing nothing includes leaving no local log file in the data folder and writing no warning.
    EXPECT_FALSE(std::filesystem::exists(data.path / engine::LocalAnalyticsLog::kDefaultFile));
    EXPECT_TRUE(log.sink->Messages(engine::LogLevel::Warning).empty());
}

TEST_F(AnalyticsTest, EachOperationCallsItsSinkWithTheSameArguments) {
    // Each callback adds one text built from its arguments, so a single comparison checks the
    // values, the order and that no call came twice.
    std::vector<std::string> calls;
    // Parameters are only counted here: one parameter gives "Soda_Rush#1".
    AnalyticsManager::LogCustomEventImpl = [&](const std::string& n, const Params& p) {
        calls.push_back(n + "#" + std::to_string(p.size()));
    };
    AnalyticsManager::LogLevelUpImpl = [&](const std::string& c, int32_t l) {
        calls.push_back(c + std::to_string(l));
    };
    // The three arguments are joined without separators, so "Coin", 5 and "draw" become
    // "Coin5draw".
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

TEST_F(AnalyticsTest, TheLevelFilterEventIsThePrefixAndTheSongId) {
    EXPECT_EQ(AnalysicDefine::Event::LogEvent_Filter_Level("Song_07"), "Z_Song_07");
}

}  // namespace
