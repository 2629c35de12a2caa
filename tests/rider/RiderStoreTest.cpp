/*
 * Runs the program with its clock set by --now and checks what depends on that clock: which times
 * are refused, when a stored reminder falls due, and when a claimed daily gift opens again. A test
 * makes several launches on one data folder, so what one launch stores is what the next one reads.
 * RunScript writes the script and starts `rider ui` on it, and the checks then read the exit code,
 * the printed text or a stored file. Each launch sets the clock afresh, so the order of the
 * launches and the times given to them together make up the story.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "RiderProcess.h"

namespace {

namespace fs = std::filesystem;
using rider_test::Outcome;
using rider_test::ReadFile;
using rider_test::ScratchFolder;
using rider_test::WriteFile;

// `rider play` and `rider ui` with the device's clock set by --now, on a data folder of the
// test's own.
class RiderNow : public ::testing::Test {
  protected:
    Outcome Run(std::vector<std::string> args) const {
        return FreshUser(RIDER_PROGRAM, scratch, std::move(args)).Run();
    }
    // Each call overwrites ui.txt, so one script exists at a time. The program is given the bare
    // name, which works only if it runs with the scratch folder as its working directory.
    Outcome RunScript(const std::string& now, const std::string& text) const {
        WriteFile(scratch.path() / "ui.txt", text);
        return Run({"ui", "--data", Data(), "--skip-tutorial", "--quiet", "--now", now, "ui.txt"});
    }
    // Only names the folder and never creates it, so its absence after a run shows that nothing
    // was stored.
    std::string Data() const { return (scratch.path() / "data").string(); }

    // GoogleTest builds a new fixture for each test, so launches share data within a test but not
    // between tests.
    ScratchFolder scratch;
};

TEST_F(RiderNow, ATimeThatIsNotAnIsoDateTimeWithItsZoneIsAUsageErrorNamingIt) {
    struct Case {
        const char* time;
        const char* why;
    };
    // 2026 is not a leap year, hence no 29 February. The two range cases lie on either side:
    // 1969-12-31T23:00:00Z is 3600 seconds before the Unix epoch, and 2040-01-01T00:00:00Z is
    // 2208988800 seconds after it, above the signed 32-bit maximum of 2147483647.
    const Case cases[] = {
        {"tomorrow", "'tomorrow' is not an ISO date-time with its zone"},
        {"2026-12-27T09:30:00", "'2026-12-27T09:30:00' has no zone"},
        {"2026-12-27 09:30:00+01:00", "'2026-12-27 09:30:00+01:00' is not an ISO date-time"},
        {"2026-13-01T00:00:00Z", "'2026-13-01T00:00:00Z' is not a date and time that exists"},
        {"2026-02-29T00:00:00Z", "'2026-02-29T00:00:00Z' is not a date and time that exists"},
        {"2026-12-27T24:00:00Z", "'2026-12-27T24:00:00Z' is not a date and time that exists"},
        {"2026-12-27T09:30:00+19:00", "a zone is at most 18 hours from UTC"},
        {"2026-12-27T09:30:00+01:00x", "is not an ISO date-time"},
        {"2040-01-01T00:00:00Z", "is outside the game's time stamps"},
        {"1969-12-31T23:00:00Z", "is outside the game's time stamps"},
        {"", "'' is not an ISO date-time"},
    };
    for (const auto& c : cases) {
        for (const char* command : {"play", "ui"}) {
            SCOPED_TRACE(std::string(command) + " --now " + c.time);
            std::vector<std::string> args{command, "--data", Data(), "--now", c.time};
            // `ui` needs a script argument, or the missing script would be an error of its own.
            // The file is not written until after this loop, so the --now message has to come even
            // though the script cannot be read.
            if (std::string(command) == "ui") args.push_back("ui.txt");
            const Outcome o = Run(args);
            EXPECT_EQ(o.exitCode, 2);
            EXPECT_NE(o.err.find(std::string("rider ") + command + ": --now: "), std::string::npos)
                << o.err;
            EXPECT_NE(o.err.find(c.why), std::string::npos) << o.err;
            // The folder is shared by all 22 runs of the loop, so a single run that stored
            // something would fail this check from then on.
            EXPECT_FALSE(fs::exists(Data()));
        }
    }
    // The script's "gifts" line takes nothing; refused before the game starts.
    WriteFile(scratch.path() / "ui.txt", "gifts all\n");
    const Outcome line = Run({"ui", "--data", Data(), "ui.txt"});
    EXPECT_EQ(line.exitCode, 2);
    EXPECT_NE(line.err.find("rider ui: ui.txt:1: gifts takes nothing"), std::string::npos)
        << line.err;
    EXPECT_FALSE(fs::exists(Data()));
    const Outcome help = Run({"play", "--help"});
    EXPECT_NE(help.out.find("--now TIME"), std::string::npos) << help.out;
}

// The start-up reminder 22222 is due a day after the start: a day after TIME.
TEST_F(RiderNow, PlayRunsTheClockFromTheMomentGiven) {
    const Outcome o = Run({"play", "--data", Data(), "--skip-tutorial", "--quiet", "--now",
                           "2026-12-27T09:30:00+01:00"});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const std::string list = ReadFile(fs::path(Data()) / "notifications.json");
    const std::string key = "\"id\":22222";
    // The file is searched as text: "due" is looked for after the id, which relies on the entry
    // writing its id first.
    const size_t at = list.find(key);
    ASSERT_NE(at, std::string::npos) << list;
    const size_t due = list.find("\"due\":", at);
    ASSERT_NE(due, std::string::npos) << list;
    // The 6 skips the characters of "due": with its quotes and colon; stoll then stops at the
    // first character that is not a digit.
    const int64_t millis = std::stoll(list.substr(due + 6));
    // 2026-12-27 08:30:00 UTC is 1798360200; a day on, and the seconds the launch took.
    const int64_t expected = (int64_t{1798360200} + 86400) * 1000;
    // The lower bound is 1798446600000 ms. The clock only moves on from TIME, so the due time
    // cannot be earlier, and the launch has a minute to get there.
    EXPECT_GE(millis, expected);
    EXPECT_LT(millis, expected + 60 * 1000);
}

// Claimed at noon west of UTC (17:00 UTC, already the next day on the UTC+8 clock), the gift
// stays claimed until local midnight, across launches, and is claimable again from it.
TEST_F(RiderNow, ADailyGiftClaimedInUiIsClaimableAgainAtTheNextLocalMidnight) {
    // Btn0 opens the store, the waits let pages and the reward settle, and `continue` dismisses
    // the reward overlay before the gifts and the balance are read.
    const std::string claim =
        "tap Welcome NavigationBar Buttons/Btn0\nwait 1\n"
        "tap Store Store Scroll/Viewport/Goods/Gift_Small/Button\nwait 2\ncontinue\nwait 2\n"
        "gifts\ntext Welcome TopBar Currency/Amount\n";
    const Outcome first = RunScript("2026-12-27T12:00:00-05:00", claim);
    ASSERT_EQ(first.exitCode, 0) << first.err << first.out;
    // Only the small gift changes state, so claims are kept per gift. The balance is the 554 coins
    // a first launch ends with plus 25, which gives 579.
    EXPECT_NE(first.out.find("gift Small: 25 coins, claimed 2026-12-27 (local)\n"
                             "gift Medium: 50 coins, claimable\n"
                             "gift Large: 100 coins, claimable\n"
                             "579\n"),
              std::string::npos)
        << first.out;

    // At UTC-5 this is 04:59:30 UTC on 28 December, so a gift reset by the UTC date would already
    // be open. Boot and script must fit in the 30 seconds left before local midnight.
    const Outcome late = RunScript("2026-12-27T23:59:30-05:00", "gifts\n");
    ASSERT_EQ(late.exitCode, 0) << late.err;
    EXPECT_NE(late.out.find("gift Small: 25 coins, claimed 2026-12-27 (local)\n"),
              std::string::npos)
        << late.out;
    // A press on it is refused: the gift is covered.
    const Outcome again = RunScript("2026-12-27T23:59:30-05:00",
                                    "tap Welcome NavigationBar Buttons/Btn0\nwait 1\n"
                                    "tap Store Store Scroll/Viewport/Goods/Gift_Small/Button\n");
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_NE(again.err.find("ui.txt:3"), std::string::npos) << again.err;

    // `gifts` comes first to read the state before the new claim changes it.
    const Outcome next =
        RunScript("2026-12-28T00:00:00-05:00",
                  "gifts\ntap Welcome NavigationBar Buttons/Btn0\nwait 1\n"
                  "tap Store Store Scroll/Viewport/Goods/Gift_Small/Button\n"
                  "wait 2\ncontinue\nwait 2\ntext Welcome TopBar Currency/Amount\n");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_NE(next.out.find("gift Small: 25 coins, claimable\n"), std::string::npos) << next.out;
    // 579 + 25 = 604, which also shows that the refused press paid nothing.
    EXPECT_NE(next.out.find("604\n"), std::string::npos) << next.out;
}

}  // namespace
