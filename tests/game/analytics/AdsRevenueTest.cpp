/*
 * Follows one ad revenue report from LogAdsRevenue to its two receivers, the analytics callback
 * and the attribution service. Each receiver gets two events, and a failure in one must not keep
 * the other from being called. The fixture puts a recorder in both places, and the tests compare
 * the recorded texts. Amounts enter as millionths of the currency unit: analytics keeps that
 * integer, attribution gets decimal text.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/Services.h"
#include "game/analytics/AnalyticsManager.h"
#include "support/FakeAttribution.h"
#include "support/LogCapture.h"

namespace {

using Game::AnalyticsManager;

// Parameters as "name=value" texts; 64-bit ints marked so that a narrower type shows.
std::string Describe(const std::string& event, const AnalyticsManager::Parameters& parameters) {
    std::string out = event;
    for (const auto& [name, value] : parameters) {
        out += " " + name + "=";
        // The type must match exactly for any_cast to succeed, so it is tested first. A 32-bit int
        // or a plain char pointer would come out as "?" and fail the comparison.
        if (value.type() == typeid(std::string))
            out += std::any_cast<std::string>(value);
        else if (value.type() == typeid(int64_t))
            out += std::to_string(std::any_cast<int64_t>(value)) + "L";
        else
            out += "?";
    }
    return out;
}

class AdsRevenue : public ::testing::Test {
  protected:
    AdsRevenue() {
        AnalyticsManager::Reset();
        AnalyticsManager::AdPlatformName = "Simulated";
        // The switch is tested before anything is recorded, so a failing call leaves no trace in
        // the list.
        AnalyticsManager::LogServiceEventImpl = [this](const std::string& name,
                                                       const AnalyticsManager::Parameters& p) {
            if (analyticsFails) throw std::runtime_error("quota exceeded");
            analytics.push_back(Describe(name, p));
        };
        engine::Services::SetAttribution(attribution);
    }
    // The callback holds this and the service is shared by the whole process, so both are taken
    // off here, while the members still exist.
    ~AdsRevenue() override {
        AnalyticsManager::Reset();
        engine::Services::SetAttribution(nullptr);
    }

    // 2512000 millionths are 2.512 EUR, the number the attribution events must show.
    void Log() {
        AnalyticsManager::LogAdsRevenue("network-a", "rewarded-1", "Rewarded", {2512000, "EUR"});
    }

    testing_support::LogCapture log;
    bool analyticsFails = false;
    std::vector<std::string> analytics;
    std::shared_ptr<testing_support::FakeAttribution> attribution =
        std::make_shared<testing_support::FakeAttribution>();
};

TEST_F(AdsRevenue, ReachesBothAnalyticsEventsAndBothAttributionEvents) {
    Log();
    // The order counts too. Both events carry the same 64-bit amount, but the first names it value
    // and the second lifetime_value.
    EXPECT_EQ(analytics,
              (std::vector<std::string>{
                  "ad_impression ad_platform=Simulated ad_source=network-a "
                  "ad_unit_name=rewarded-1 ad_format=Rewarded currency=EUR value=2512000L",
                  "ad_is_lifetime_revenue ad_platform=Simulated ad_source=network-a "
                  "ad_unit_name=rewarded-1 ad_format=Rewarded currency=EUR "
                  "lifetime_value=2512000L"}));
    // Attribution gets the lifetime event first, the reverse of the analytics order.
    EXPECT_EQ(attribution->events, (std::vector<std::string>{"ad_is_lifetime_revenue value=2.512",
                                                             "ad_is_impression value=2.512"}));
    EXPECT_TRUE(log.sink->Messages(engine::LogLevel::Warning).empty());
}

TEST_F(AdsRevenue, AFailingStepIsLoggedAndTheOtherStillRuns) {
    struct Case {
        bool analyticsFails;
        bool attributionFails;
        const char* logged;
    };
    // Exactly one receiver fails in each row, so the other one's two events show that it was still
    // reached.
    const Case cases[] = {
        {true, false, "Error logging ad revenue: quota exceeded"},
        {false, true, "TestAttribution"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // The recorders are emptied for each row but the log is not, which works because the rows
        // look for different texts.
        analytics.clear();
        attribution->events.clear();
        analyticsFails = c.analyticsFails;
        attribution->fails = c.attributionFails;
        Log();
        EXPECT_EQ(analytics.size(), c.analyticsFails ? 0u : 2u);
        EXPECT_EQ(attribution->events.size(), c.attributionFails ? 0u : 2u);
        EXPECT_TRUE(log.sink->Contains(c.logged, engine::LogLevel::Error));
    }
}

TEST_F(AdsRevenue, ValuesBecomeDecimalTextForTheAttribution) {
    // The text has no trailing zeros and no exponent: 3000000 gives "3" without a point, 1 gives
    // all six decimals, and a negative amount keeps its sign.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"}, {12000, "0.012"}, {3000000, "3"}, {1, "0.000001"}, {-2500000, "-2.5"}};
    for (const auto& [micros, text] : cases) {
        attribution->events.clear();
        AnalyticsManager::LogAdsRevenue("s", "u", "f", {micros, "USD"});
        // Asserted, not just expected, because the next line reads the first element.
        ASSERT_EQ(attribution->events.size(), 2u);
        EXPECT_EQ(attribution->events[0], std::string("ad_is_lifetime_revenue value=") + text);
    }
}

}  // namespace
