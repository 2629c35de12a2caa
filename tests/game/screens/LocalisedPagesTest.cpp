#include <gtest/gtest.h>

#include <string>

#include "ScreensFixture.h"
#include "engine/localization/LanguageTable.h"
#include "engine/localization/LocalizationManager.h"
#include "game/PageNames.h"

namespace {

using Game::PageNames;
using game_test::ScreensTest;

TEST_F(ScreensTest, AnOverlaysTitleAndCloseCaptionShowTheirTermsTextsAndFollowTheLanguage) {
    Boot();
    Controller()->ShowOverlayViewPage(PageNames::kSettingWindow);
    Settle();
    ASSERT_TRUE(Live(PageNames::kSettingWindow));
    const std::string page = PageNames::kSettingWindow;
    EXPECT_EQ(ui.LabelText(page, page, "Title"), "Settings");
    EXPECT_EQ(ui.LabelText(page, page, "Close/Label"), "Close");
    EXPECT_EQ(log.sink->Count("Localisation", engine::LogLevel::Warning), 0u);

    // A language that has the title's term but not the caption's: the live page shows the new
    // title at once, and the caption its own term, said once.
    engine::LanguageTable french;
    french.Set("Title/SettingWindow", "Réglages");
    engine::LocalizationManager::SetTable("French", french);
    engine::LocalizationManager::SetCurrentLanguage("French");
    EXPECT_EQ(ui.LabelText(page, page, "Title"), "Réglages");
    EXPECT_EQ(ui.LabelText(page, page, "Close/Label"), "Close");
    Controller()->LeaveOverlayViewPage(page, 0.4f);
    Settle();
    Controller()->ShowOverlayViewPage(page);
    Settle();
    EXPECT_EQ(ui.LabelText(page, page, "Close/Label"), "Close");
    EXPECT_EQ(log.sink->Count("\"Close\"", engine::LogLevel::Warning), 1u);
}

}  // namespace
