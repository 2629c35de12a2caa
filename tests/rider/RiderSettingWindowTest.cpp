/*
 * Drives the settings window through `rider ui` scripts: each script taps elements by page and
 * path, waits between steps and prints texts, and the tests read the output and exit code. The
 * steps build on each other, since an element can only be used once the tap before it has opened
 * its window.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RiderProcess.h"

namespace {

namespace fs = std::filesystem;
using rider_test::Outcome;
using rider_test::ScratchFolder;
using rider_test::WriteFile;

// `rider ui` reaches the settings window, its language chooser and the problem-report form.
class RiderSettingWindow : public ::testing::Test {
  protected:
    // The script is passed by its bare name, which is why the error expected further down reads
    // `ui.txt:5` without a folder.
    Outcome RunScript(const std::string& text) const {
        WriteFile(scratch.path() / "ui.txt", text);
        return rider_test::FreshUser(RIDER_PROGRAM, scratch,
                                     {"ui", "--data", (scratch.path() / "data").string(),
                                      "--skip-tutorial", "--quiet", "ui.txt"})
            .Run();
    }
    ScratchFolder scratch;
};

TEST_F(RiderSettingWindow, TheTopBarOpensTheWindowTheLanguageChooserAndTheReportForm) {
    // The sensitivity is read before and after the tap on `Mid`, so the output must show 60% first
    // and 35% later. `pages` comes last, after the window has been closed and given time to go.
    const Outcome o = RunScript(
        "tap Welcome TopBar Setting\n"
        "wait 0.5\n"
        "text SettingWindow SettingWindow Sensitive/Value\n"
        "tap SettingWindow SettingWindow Sensitive/Mid\n"
        "text SettingWindow SettingWindow Sensitive/Value\n"
        "tap SettingWindow SettingWindow Language\n"
        "wait 0.5\n"
        "tap SettingWindow SettingWindow LanguageBox/English\n"
        "wait 0.5\n"
        "text SettingWindow SettingWindow Language/Label\n"
        "tap SettingWindow SettingWindow Report\n"
        "wait 0.3\n"
        "text SettingWindow SettingWindow UserReporting/UserReportForm/Title\n"
        "tap SettingWindow SettingWindow UserReporting/UserReportForm/Cancel\n"
        "wait 0.3\n"
        "tap SettingWindow SettingWindow Close\n"
        "wait 0.5\n"
        "pages\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    // The stored sensitivity (60 by default), the mid preset, the language, the form's title.
    for (const char* line : {"60%\n", "35%\n", "English\n", "Report a problem\n"})
        EXPECT_NE(o.out.find(line), std::string::npos) << line << o.out;
    EXPECT_LT(o.out.find("60%\n"), o.out.find("35%\n"));
    // Closed: the last page list holds the home page and no settings window.
    const size_t last = o.out.rfind("[page] ");
    ASSERT_NE(last, std::string::npos) << o.out;
    // The substring runs to the end of the output, so the comparison also fails if another page or
    // any further line follows.
    EXPECT_EQ(o.out.substr(last), "[page] SongList_Full\n") << o.out;
}

TEST_F(RiderSettingWindow, TheReportFormsUploadWaitsForItsFields) {
    const Outcome o = RunScript(
        "tap Welcome TopBar Setting\n"
        "wait 0.5\n"
        "tap SettingWindow SettingWindow Report\n"
        "wait 0.3\n"
        "tap SettingWindow SettingWindow UserReporting/UserReportForm/Upload\n");
    // The form is opened but nothing is filled in, so the tap on `Upload`, the script's fifth
    // line, must be refused and stop the script with that line's number.
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_NE(o.err.find("ui.txt:5"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("not interactable"), std::string::npos) << o.err;
}

}  // namespace
