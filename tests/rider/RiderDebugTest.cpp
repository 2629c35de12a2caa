/*
 * Starts `rider debug` as a separate program and checks its exit code, what it prints and whether
 * it made a data folder. RIDER_DEBUG_PANEL decides at compile time which tests exist besides the
 * usage one: those for the listing and the commands, or a single test that a build without the
 * panel refuses them. Each test has its own scratch folder, while the runs inside one test share
 * it, so a later run starts from what an earlier one stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RiderProcess.h"

#ifndef RIDER_DEBUG_PANEL
// With no value from the build, the #else test at the end is the one compiled, so the setting has
// to agree with how the program was built.
#define RIDER_DEBUG_PANEL 0
#endif

namespace {

namespace fs = std::filesystem;
using rider_test::Outcome;
using rider_test::ScratchFolder;

// `rider debug` for a fresh user.
class RiderDebug : public ::testing::Test {
  protected:
    Outcome Run(std::vector<std::string> args) const {
        return rider_test::FreshUser(RIDER_PROGRAM, scratch, std::move(args)).Run();
    }
    // The fixture names this folder without making it, so finding it after a run means that the
    // program created it.
    fs::path Data() const { return scratch.path() / "data"; }

    ScratchFolder scratch;
};

TEST_F(RiderDebug, WithoutACommandTheUsageIsShown) {
    const Outcome o = Run({"debug"});
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_NE(o.err.find("rider debug: no command given"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("usage: rider debug list"), std::string::npos) << o.err;
}

#if RIDER_DEBUG_PANEL

TEST_F(RiderDebug, ListNamesEveryCommandUnderItsCategory) {
    const Outcome o = Run({"debug", "list"});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.out,
              "CloudSave: SignOut\nCurrency: CoinZero\nService: LogIn\nPush: TestPush TestPush2\n"
              "Ad: ShowRewardedAds ShowInterstitial\n");
}

TEST_F(RiderDebug, AnUnknownCommandIsRefusedNamingTheKnownOnesBeforeAnyDataIsTouched) {
    // The name differs from CoinZero in case alone, so this also holds the lookup to an exact
    // match.
    const Outcome o = Run({"debug", "coinzero", "--data", Data().string()});
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_NE(o.err.find("rider debug: unknown command 'coinzero' (known: list, SignOut, CoinZero, "
                         "LogIn, TestPush, TestPush2, ShowRewardedAds, ShowInterstitial)"),
              std::string::npos)
        << o.err;
    EXPECT_FALSE(fs::exists(Data()));
}

TEST_F(RiderDebug, CoinZeroEmptiesThePurseAndLeavesAnEmptyOneEmpty) {
    const Outcome first = Run({"debug", "CoinZero", "--data", Data().string()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The first launch's run and the welcome gift leave 554 coins.
    EXPECT_NE(first.out.find("rider: coins 554 -> 0\n"), std::string::npos) << first.out;
    // The same data folder again: the 0 on the left shows that the emptied purse was stored, and
    // that this second launch added no coins before the command ran.
    const Outcome again = Run({"debug", "CoinZero", "--data", Data().string()});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(again.out.find("rider: coins 0 -> 0\n"), std::string::npos) << again.out;
}

TEST_F(RiderDebug, TestPushSchedulesNotificationOneThousandAMinuteAhead) {
    const Outcome o = Run({"debug", "TestPush", "--data", Data().string(), "--skip-tutorial"});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    // Scheduled 60 s ahead; the 3 s the command is given to settle have passed since.
    EXPECT_NE(o.out.find("rider: notification 1000 pending, due in 57 s"), std::string::npos)
        << o.out;
}

#else

TEST_F(RiderDebug, ABuildWithoutThePanelHasNoCommands) {
    for (const char* command : {"list", "CoinZero"}) {
        SCOPED_TRACE(command);
        const Outcome o = Run({"debug", command, "--data", Data().string()});
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_NE(o.err.find("rider debug: this build has no debug panel"), std::string::npos)
            << o.err;
        EXPECT_TRUE(o.out.empty()) << o.out;
        EXPECT_FALSE(fs::exists(Data()));
    }
}

#endif

}  // namespace
