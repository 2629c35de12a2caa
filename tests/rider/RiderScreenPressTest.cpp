#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RiderProcess.h"

namespace {

namespace fs = std::filesystem;
using rider_test::Count;
using rider_test::Outcome;
using rider_test::ReadFile;
using rider_test::RiderProcess;
using rider_test::ScratchFolder;
using rider_test::WriteFile;

class RiderScreenPress : public ::testing::Test {
  protected:
    RiderProcess Rider(std::vector<std::string> args) const {
        RiderProcess p = rider_test::FreshUser(RIDER_PROGRAM, scratch, std::move(args));
        if (!content.empty()) p.environment["RIDER_CONTENT"] = content.string();
        return p;
    }
    Outcome Run(std::vector<std::string> args) const { return Rider(std::move(args)).Run(); }
    std::string Data() const { return (scratch.path() / "data").string(); }
    // A copy of the shipped content whose element templates have `from` replaced by `to` in the
    // first place after `after`.
    void ContentWith(const std::string& after, const std::string& from, const std::string& to) {
        content = scratch.path() / "content";
        fs::copy(RIDER_SOURCE_CONTENT, content, fs::copy_options::recursive);
        ASSERT_TRUE(rider_test::ReplaceInTemplates(content, after, from, to));
    }

    ScratchFolder scratch;
    fs::path content;
};

// The tap lesson's close button is tapped where it is drawn, as a player would; a run with the
// lesson closes it and goes on to its end.
TEST_F(RiderScreenPress, TheTapLessonIsClosedByATapAndTheRunEnds) {
    ASSERT_EQ(Run({"play", "--quiet", "--data", Data()}).exitCode, 0);
    Outcome taps = Run({"play", "--data", Data(), "--song", "EDM_B_01"});
    ASSERT_EQ(taps.exitCode, 0) << taps.err;
    EXPECT_EQ(taps.err, "");
    const size_t shown = taps.out.find("[overlay] Tutorial_NoteTap\n");
    const size_t closed = taps.out.find("rider: the tap lesson closed\n");
    const size_t left = taps.out.find("[overlay left] Tutorial_NoteTap\n");
    ASSERT_NE(shown, std::string::npos) << taps.out;
    ASSERT_NE(closed, std::string::npos) << taps.out;
    ASSERT_NE(left, std::string::npos) << taps.out;
    EXPECT_LT(shown, closed);
    EXPECT_LT(closed, left);
    EXPECT_EQ(Count(taps.out, "rider: the tap lesson closed"), 1u);
    EXPECT_NE(taps.out.find("rider: result EDM_B_01: score 100000"), std::string::npos);
}

// The first death's box is confirmed by a tap while a touch script holds a finger down: the
// finger leaves the screen for the tap and comes back, and the run goes on to its end.
TEST_F(RiderScreenPress, TheFirstDeathBoxIsConfirmedByATapWhileAFingerIsHeld) {
    ASSERT_EQ(Run({"play", "--quiet", "--data", Data()}).exitCode, 0);
    WriteFile(scratch.path() / "touches.txt", "0 down 0 0.5 0.5\n");
    Outcome o = Run({"play", "--data", Data(), "--song", "EDM_B_01", "--input",
                     (scratch.path() / "touches.txt").string(), "--skip-tutorial"});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const size_t box = o.out.find("[overlay] MessageBox \"Missing a note costs a heart.");
    const size_t answered = o.out.find("rider: message box answered [Confirm]\n");
    const size_t prompt = o.out.find("[overlay] Continue\n");
    ASSERT_NE(box, std::string::npos) << o.out;
    ASSERT_NE(answered, std::string::npos) << o.out;
    ASSERT_NE(prompt, std::string::npos) << o.out;
    EXPECT_LT(box, answered);
    EXPECT_LT(answered, prompt);
    EXPECT_NE(o.out.find("continues 1 accepted"), std::string::npos) << o.out;
}

// A button that a player could not press, or that is not there, stops the run with a message
// naming it and why, rather than waiting for a press that never comes.
TEST_F(RiderScreenPress, AButtonThatCannotBePressedStopsTheRunWithAnError) {
    struct Case {
        const char* from;
        const char* to;
        const char* error;
    };
    const Case cases[] = {
        {"\"type\": \"Engine.UI.Button\"",
         "\"type\": \"Engine.UI.Button\", \"fields\": {\"m_Interactable\": false}",
         "rider play: the tap lesson's close button cannot be pressed: its button is not "
         "interactable"},
        {"\"name\": \"Close\"", "\"name\": \"Shut\"",
         "rider play: the tap lesson's page has no close button (\"Close\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        fs::remove_all(Data());
        fs::remove_all(scratch.path() / "content");
        ASSERT_NO_FATAL_FAILURE(ContentWith("\"Views/Page/Tutorial_NoteTap\"", c.from, c.to));
        ASSERT_EQ(Run({"play", "--quiet", "--data", Data()}).exitCode, 0);
        Outcome o = Run({"play", "--data", Data(), "--song", "EDM_B_01"});
        EXPECT_EQ(o.exitCode, 1);
        EXPECT_NE(o.err.find(c.error), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("did not end within"), std::string::npos) << o.err;
        EXPECT_EQ(o.out.find("rider: the tap lesson closed"), std::string::npos) << o.out;
        EXPECT_EQ(o.out.find("rider: result"), std::string::npos) << o.out;
    }
}

}  // namespace
