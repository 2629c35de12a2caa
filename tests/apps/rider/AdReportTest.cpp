/*
 * Drives the ad report by invoking the two static AdFactory events by hand: a request event fixes
 * a start time on the test's clock, and the matching result event makes the report say one line.
 * The fixture supplies both clock and output, so elapsed seconds are exact. The line format is
 * checked apart, through the static Line, without any events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/rider/AdReport.h"
#include "game/services/AdFactory.h"

namespace {

using Game::AdFactory;
using Game::Ads::AdType;
using Game::Ads::RewardResult;
using rider::AdReport;

// A report on a clock the test moves, keeping the lines it says.
class AdReportTest : public ::testing::Test {
  protected:
    // A report held by a test body has already gone by now; clearing leaves the static events
    // empty for the next test.
    ~AdReportTest() override {
        AdFactory::OnAdRequestToShow.Clear();
        AdFactory::OnAdResult.Clear();
    }
    // Both callbacks capture the fixture, so a report must not outlive it; the clock callback
    // reads now at each call, which lets a test move time between events.
    std::unique_ptr<AdReport> Report() {
        return std::make_unique<AdReport>(
            [this] { return now; }, [this](const std::string& line) { said.push_back(line); });
    }

    double now = 0;
    std::vector<std::string> said;
};

TEST(AdReportLine, NamesTheKindTagUnitResultAndSeconds) {
    struct Case {
        AdType type;
        RewardResult result;
        std::string tag, placement;
        double seconds;
        std::string line;
    };
    // Seconds print with one decimal: 0.96 becomes 1.0 and 12.34 becomes 12.3. An empty placement
    // reads as the default unit. A negative time reads as unknown, while 0.0 is a real duration.
    const Case cases[] = {
        {AdType::Reward, RewardResult::Success, "UnlockSong", "", 2.0,
         "rider: ad Rewarded \"UnlockSong\" (default unit) -> Success (2.0 s)"},
        {AdType::Interstitial, RewardResult::Faild, "", "unit-7", 0.96,
         "rider: ad Interstitial \"\" (unit \"unit-7\") -> Faild (1.0 s)"},
        {AdType::Reward, RewardResult::Declined, "LuckyDraw", "", 12.34,
         "rider: ad Rewarded \"LuckyDraw\" (default unit) -> Declined (12.3 s)"},
        {AdType::Banner, RewardResult::Error, "x", "", 0.0,
         "rider: ad Banner \"x\" (default unit) -> Error (0.0 s)"},
        {AdType::Reward, RewardResult::Success, "UnlockSkin", "", -1.0,
         "rider: ad Rewarded \"UnlockSkin\" (default unit) -> Success (time unknown)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdReport::Line(c.type, c.result, c.tag, c.placement, c.seconds), c.line);
    }
}

TEST_F(AdReportTest, SaysEachAdWhenItsResultComesWithTheSecondsSinceItsRequest) {
    auto report = Report();
    now = 10.0;
    AdFactory::OnAdRequestToShow.Invoke(AdType::Reward, "UnlockSong", "");
    now = 12.5;
    EXPECT_TRUE(said.empty()) << "nothing is said before the result";
    AdFactory::OnAdResult.Invoke(AdType::Reward, RewardResult::Success, "UnlockSong", "");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "rider: ad Rewarded \"UnlockSong\" (default unit) -> Success (2.5 s)");
}

// Two shows of the same ad may run at once: each result takes the oldest request still
// running; another tag or kind keeps its own time.
TEST_F(AdReportTest, OverlappingAdsEachKeepTheirOwnRequestTime) {
    auto report = Report();
    now = 1.0;
    AdFactory::OnAdRequestToShow.Invoke(AdType::Reward, "UnlockSong", "");
    now = 2.0;
    AdFactory::OnAdRequestToShow.Invoke(AdType::Reward, "UnlockSong", "");
    AdFactory::OnAdRequestToShow.Invoke(AdType::Interstitial, "UnlockSong", "");
    // At 4.0 the interstitial has taken 4.0 - 2.0 = 2.0 s, and the first reward result takes the
    // request made at 1.0, giving 3.0 s. At 6.0 the second takes the one made at 2.0, giving 4.0
    // s.
    now = 4.0;
    AdFactory::OnAdResult.Invoke(AdType::Interstitial, RewardResult::Error, "UnlockSong", "");
    AdFactory::OnAdResult.Invoke(AdType::Reward, RewardResult::Faild, "UnlockSong", "");
    now = 6.0;
    AdFactory::OnAdResult.Invoke(AdType::Reward, RewardResult::Success, "UnlockSong", "");
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said[0], "rider: ad Interstitial \"UnlockSong\" (default unit) -> Error (2.0 s)");
    EXPECT_EQ(said[1], "rider: ad Rewarded \"UnlockSong\" (default unit) -> Faild (3.0 s)");
    EXPECT_EQ(said[2], "rider: ad Rewarded \"UnlockSong\" (default unit) -> Success (4.0 s)");
    // Both requests were matched: a third result has no request time left.
    AdFactory::OnAdResult.Invoke(AdType::Reward, RewardResult::Success, "UnlockSong", "");
    ASSERT_EQ(said.size(), 4u);
    EXPECT_NE(said[3].find("(time unknown)"), std::string::npos) << said[3];
}

TEST_F(AdReportTest, StopsListeningWhenItGoes) {
    auto report = Report();
    // Counted while the report is alive and compared by difference, so other listeners on these
    // events do not matter.
    const size_t requestListeners = AdFactory::OnAdRequestToShow.Count();
    const size_t resultListeners = AdFactory::OnAdResult.Count();
    report.reset();
    EXPECT_EQ(AdFactory::OnAdRequestToShow.Count(), requestListeners - 1);
    EXPECT_EQ(AdFactory::OnAdResult.Count(), resultListeners - 1);
    AdFactory::OnAdResult.Invoke(AdType::Reward, RewardResult::Success, "UnlockSong", "");
    EXPECT_TRUE(said.empty());
}

}  // namespace
