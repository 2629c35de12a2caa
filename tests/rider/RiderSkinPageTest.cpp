#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RiderProcess.h"

namespace {

using rider_test::Outcome;
using rider_test::ScratchFolder;
using rider_test::WriteFile;

// `rider ui` on the skin page, for a fresh user with a data folder of the test's own.
class RiderSkinPage : public ::testing::Test {
  protected:
    Outcome RunScript(const std::string& text) const {
        WriteFile(scratch.path() / "ui.txt", text);
        return FreshUser(RIDER_PROGRAM, scratch,
                         {"ui", "--data", (scratch.path() / "data").string(), "ui.txt"})
            .Run();
    }
    ScratchFolder scratch;
};

// The lines of `out` after the lobby line of the boot, in order.
std::vector<std::string> LinesAfterLobby(const std::string& out) {
    std::vector<std::string> lines;
    size_t at = out.find("rider: lobby ");
    if (at == std::string::npos) return lines;
    at = out.find('\n', at);
    while (at != std::string::npos && at + 1 < out.size()) {
        const size_t end = out.find('\n', at + 1);
        lines.push_back(out.substr(at + 1, end - at - 1));
        at = end;
    }
    return lines;
}

TEST_F(RiderSkinPage, AScriptDrawsAHeadWearsItFromTheOfferAndReadsTheDrawButton) {
    ASSERT_EQ(RunScript("wait 0.1\n").exitCode, 0);  // the first launch and its run
    const Outcome o = RunScript(
        "tap Welcome NavigationBar Buttons/Btn1\nwait 0.6\n"
        "text Skin BtnGacha Label\n"
        "tap Skin BtnGacha\nwait 3\ncontinue\nwait 1\n"
        "tap MessageBox MessageBox Panel/HorizonButtons/Button1\nwait 0.6\n"
        "text Skin BtnGacha Label\n"
        "tap Skin Skin Panel/Tabs/Body\nwait 0.6\n"
        "text Skin BtnGacha Label\n"
        "tap Skin Skin Panel/Scroll/Viewport/Bodies/BodyPaint_01\nwait 0.3\n"
        "text Skin Skin Panel/Scroll/Viewport/Bodies/BodyPaint_01/SelectHint/Preview/Label\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const auto lines = LinesAfterLobby(o.out);
    const auto has = [&](const std::string& line) {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    };
    EXPECT_TRUE(has("[page] Skin")) << o.out;
    // The first draw of each kind is free; after one head the next costs the list's second price.
    EXPECT_TRUE(has("Draw <sprite=0>Free!")) << o.out;
    EXPECT_TRUE(has("[reward] Head (SkinHead)") || has("[reward] Head (Other)")) << o.out;
    EXPECT_TRUE(has("Draw <sprite=0>100")) << o.out;
    EXPECT_TRUE(has("Trying on")) << o.out;
    // Free draws took no coins.
    EXPECT_NE(o.out.find("coins 554"), std::string::npos) << o.out;
}

}  // namespace
