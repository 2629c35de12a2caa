/*
 * Checks which lessons the tutorial gives on a launch and that finished or skipped ones stay done.
 * Launches in a test share one data folder, so each starts from the lessons the earlier ones
 * recorded, and their order matters. Lines picks the tutorial's lines out of the standard output
 * so that their sequence can be checked by index, while Count checks how often a text appears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RiderProcess.h"

namespace {

using rider_test::Count;
using rider_test::Outcome;
using rider_test::ScratchFolder;

// The lines of standard output that start with `prefix`, in order.
std::vector<std::string> Lines(const std::string& out, const std::string& prefix) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < out.size()) {
        size_t end = out.find('\n', at);
        // A last line without a newline still counts: it ends at the end of the text, and the step
        // to end + 1 then finishes the loop.
        if (end == std::string::npos) end = out.size();
        std::string line = out.substr(at, end - at);
        // rfind with position 0 can match only at the start of the line, so a prefix further in
        // does not count.
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// Both tests depend on the data folder outliving a single Run: the scratch folder belongs to the
// fixture, not to the launch.
class RiderTutorial : public ::testing::Test {
  protected:
    Outcome Run(std::vector<std::string> args) const {
        return rider_test::FreshUser(RIDER_PROGRAM, scratch, std::move(args)).Run();
    }
    std::string Data() const { return (scratch.path() / "data").string(); }
    ScratchFolder scratch;
};

// The launches build on each other: the first finishes the normal and path lessons, the second
// finds them done, and the third meets a kind of note not taught yet.
TEST_F(RiderTutorial, AFreshDataFolderIsTaughtThenScoresInFullAndALaterLaunchIsNotTaughtAgain) {
    const std::string tutorial = "rider: tutorial: ";
    Outcome first = Run({"play", "--data", Data()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto taught = Lines(first.out, tutorial);
    // The default song has path roads: the normal lesson, then the path lesson; no taps.
    ASSERT_GE(taught.size(), 8u) << first.out;
    EXPECT_EQ(taught[0], tutorial + "Welcome, rider! Let's learn the moves.");
    EXPECT_EQ(taught[1], tutorial + "Swipe towards the notes as they reach you. 0 / 3");
    EXPECT_EQ(taught[2], tutorial + "Swipe towards the notes as they reach you. 1 / 3");
    // The counts 0 to 3 fill indexes 1 to 4, so the closing line of the lesson falls on index 5
    // and the path lesson starts on 6.
    EXPECT_EQ(taught[4], tutorial + "Swipe towards the notes as they reach you. 3 / 3");
    EXPECT_EQ(taught[5], tutorial + "Well done!");
    EXPECT_EQ(taught[6], tutorial + "Hold and follow the road with your finger. 0 / 64");
    EXPECT_EQ(taught.back(), tutorial + "Finished!");
    EXPECT_EQ(Count(first.out, "Hold and follow the road with your finger. 64 / 64"), 1u);
    // The path lesson's long goal is reported in eighths, not hit by hit.
    EXPECT_EQ(Count(first.out, "Hold and follow the road with your finger. 8 / 64"), 1u);
    EXPECT_EQ(Count(first.out, "Hold and follow the road with your finger. 9 / 64"), 0u);
    // An eighth of 64 is 8, so the lines read 0, 8, 16 and so on up to 64: the starting line plus
    // eight steps makes nine.
    EXPECT_EQ(Count(first.out, " / 64"), 9u);
    EXPECT_EQ(Count(first.out, "Tap anywhere"), 0u);
    // One line per change: no line repeats the one before it.
    for (size_t i = 1; i < taught.size(); ++i) EXPECT_NE(taught[i], taught[i - 1]);
    // The lessons come before the run's clock starts.
    EXPECT_LT(first.out.find(taught.back()), first.out.find("[   5.0 s] score"));
    EXPECT_NE(first.out.find("rider: result EDM_A_01: score 100000, hit rate 100%, full combo"),
              std::string::npos)
        << first.out;

    // The same command on the same folder: the only difference is what the first launch stored.
    Outcome second = Run({"play", "--data", Data()});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(Count(second.out, tutorial), 0u) << second.out;
    EXPECT_NE(second.out.find("rider: result EDM_A_01: score 100000"), std::string::npos);

    // A song with tap notes teaches taps in its first run, and only taps.
    Outcome taps = Run({"play", "--data", Data(), "--song", "EDM_B_01"});
    ASSERT_EQ(taps.exitCode, 0) << taps.err;
    const auto tapLines = Lines(taps.out, tutorial);
    // Must stop the test here, since front() and back() on an empty vector are undefined.
    ASSERT_FALSE(tapLines.empty()) << taps.out;
    EXPECT_EQ(tapLines.front(), tutorial + "Tap anywhere when a tap note reaches you. 0 / 3");
    EXPECT_EQ(tapLines.back(), tutorial + "Finished!");
    EXPECT_EQ(Count(taps.out, "Welcome"), 0u);
    EXPECT_EQ(Count(taps.out, "Hold and follow"), 0u);
    EXPECT_NE(taps.out.find("rider: result EDM_B_01: score 100000, hit rate 100%, full combo"),
              std::string::npos)
        << taps.out;
}

// The option does more than silence one launch: it stores the lessons as done, which only a second
// launch can show.
TEST_F(RiderTutorial, SkippingTheTutorialMarksEveryLessonDoneAndTheFirstLaunchStillPlays) {
    Outcome skipped = Run({"play", "--data", Data(), "--skip-tutorial"});
    ASSERT_EQ(skipped.exitCode, 0) << skipped.err;
    EXPECT_NE(skipped.out.find("(first launch)"), std::string::npos) << skipped.out;
    EXPECT_EQ(Count(skipped.out, "rider: tutorial: "), 0u) << skipped.out;
    // Runs without --skip-tutorial on a song that teaches taps to a player who has not learned
    // them, so the silence can come only from the stored state.
    Outcome taps = Run({"play", "--data", Data(), "--song", "EDM_B_01"});
    ASSERT_EQ(taps.exitCode, 0) << taps.err;
    EXPECT_EQ(Count(taps.out, "rider: tutorial: "), 0u) << taps.out;
}

}  // namespace
