/*
 * Requests page changes from the navigation bar and checks what each does to the selected index,
 * the buttons, the low-pass filter, the bar's centre piece and the captions. The tests start on
 * the home page, SongList_Full, at index 2 of the five buttons 0 to 4. An accepted request moves
 * currentIndex at once, while the page itself is checked only after Settle has let the change run
 * out. Until then a further request is refused, so a test that makes several page changes must
 * settle between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NavFixture.h"
#include "engine/localization/LanguageTable.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Selectable.h"

namespace game_test {
namespace {

// 52, 98, 110 in 8-bit channels.
constexpr engine::Color kTint{52 / 255.0f, 98 / 255.0f, 110 / 255.0f, 1.0f};

// Compares red, green and blue but not alpha. The tolerance of 0.005 is a little more than one
// 8-bit step (1 / 255 = 0.0039), so rounding in a channel passes.
void ExpectColour(const engine::Color& got, const engine::Color& want) {
    EXPECT_NEAR(got.r, want.r, 0.005f);
    EXPECT_NEAR(got.g, want.g, 0.005f);
    EXPECT_NEAR(got.b, want.b, 0.005f);
}

TEST_F(NavBarTest, BattleFromHomeRaisesAndTintsIconThreeInPointFourSecondsWithTheLowPassOn) {
    // Read before the page change, as the colour the home icon must have again once Battle is
    // selected.
    const engine::Color homeIcon = Btn(2).activeColor;
    EXPECT_EQ(LowPass(), Game::AudioController::lowpass_off);
    ASSERT_TRUE(nav->GoToPage("Battle"));
    EXPECT_EQ(nav->currentIndex, 3);
    // Half-way the icon is on its way up.
    ui.StepSeconds(0.2f);
    // Strict bounds between the resting height of -42 and the raised height of 2, so both an icon
    // that has not moved and one that has jumped to its end fail.
    EXPECT_GT(AnchoredY(Btn(3).Image.Get()), -42.0f);
    EXPECT_LT(AnchoredY(Btn(3).Image.Get()), 2.0f);
    // 0.2 + 0.25 = 0.45 s, just past the 0.4 s animation, so the end values can be checked to
    // 1e-3.
    ui.StepSeconds(0.25f);
    EXPECT_NEAR(AnchoredY(Btn(3).Image.Get()), 2.0f, 1e-3f);
    EXPECT_NEAR(AnchoredY(Btn(3).ImageCircle.Get()), 2.0f, 1e-3f);
    ExpectColour(Btn(3).Image->color(), kTint);
    EXPECT_NEAR(Btn(3).Text->color().a, 0.0f, 1e-3f);
    EXPECT_NEAR(Btn(3).ImageCircle->transform()->localScale().x, 1.0f, 1e-3f);
    // The home button is back down, in its own colour, its circle gone.
    EXPECT_NEAR(AnchoredY(Btn(2).Image.Get()), -42.0f, 1e-3f);
    ExpectColour(Btn(2).Image->color(), homeIcon);
    EXPECT_NEAR(Btn(2).ImageCircle->transform()->localScale().x, 0.0f, 1e-3f);
    // The low-pass closes towards 3200 Hz.
    EXPECT_LT(LowPass(), Game::AudioController::lowpass_off);
    // The filter takes longer than the icon: above it need only have begun to close, and the exact
    // value is checked once the change has settled.
    Settle();
    EXPECT_EQ(CurrentPage(), "Battle");
    EXPECT_EQ(LowPass(), Game::AudioController::lowpass_on);
}

TEST_F(NavBarTest, StoreOpensTheLowPassAtOnceAndClosesItWhenThePageHasArrived) {
    ASSERT_TRUE(nav->GoToPage("Store"));
    // No frame has run since the request. Unlike the change to Battle, the filter is checked to be
    // fully open here and closed only after arrival.
    EXPECT_EQ(LowPass(), Game::AudioController::lowpass_off);
    Settle();
    EXPECT_EQ(CurrentPage(), "Store");
    EXPECT_EQ(nav->currentIndex, 0);
    EXPECT_EQ(LowPass(), Game::AudioController::lowpass_on);
    // Home again: open.
    ASSERT_TRUE(nav->GoToPage("SongList_Full"));
    Settle();
    EXPECT_EQ(LowPass(), Game::AudioController::lowpass_off);
}

TEST_F(NavBarTest, TheCurrentIndexAndARequestDuringAPageChangeAreRefused) {
    EXPECT_FALSE(nav->GoToPage("SongList_Full"));
    // Index 2 is SongList_Full, so the overloads by name and by index must refuse the same page.
    EXPECT_FALSE(nav->GoToPage(2));
    ASSERT_TRUE(nav->GoToPage("Battle"));
    // No frame has run since Battle was accepted, so its change is still under way. The refusal
    // must also leave the index at 3.
    EXPECT_FALSE(nav->GoToPage("Workshop"));
    EXPECT_EQ(nav->currentIndex, 3);
    Settle();
    EXPECT_EQ(CurrentPage(), "Battle");
    // Once the change is over the next one goes.
    EXPECT_TRUE(nav->GoToPage("Workshop"));
    Settle();
    EXPECT_EQ(CurrentPage(), "Workshop");
}

TEST_F(NavBarTest, AnUnknownPageNameIsLoggedAndOpensIndexZero) {
    // Returns true despite the unknown name: the lookup falls back to index 0, which differs from
    // the current index 2, so the change to Store goes ahead.
    EXPECT_TRUE(nav->GoToPage("Nowhere"));
    EXPECT_EQ(log.sink->Messages(engine::LogLevel::Error),
              std::vector<std::string>{"Page Name Not Found!"});
    Settle();
    EXPECT_EQ(CurrentPage(), "Store");
    EXPECT_EQ(nav->currentIndex, 0);
}

TEST_F(NavBarTest, IndicesOutsideTheButtonListAreRefusedWithoutReadingAName) {
    // One below the first index, one past the last (4), and one far outside.
    for (int index : {-1, 5, 99}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(nav->GoToPage(index));
        EXPECT_EQ(nav->GetItemTransformByIndex(index), nullptr);
        // Returns nothing to check; the call must simply come back without an error in the log.
        nav->PlayVfxOnIndex(index);
    }
    EXPECT_EQ(nav->currentIndex, 2);
    EXPECT_EQ(log.sink->Messages(engine::LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(nav->GetItemTransformByIndex(4), Btn(4).Button->transform());
}

TEST_F(NavBarTest, GetIndexWithPageNameLogsTheNameAndItsIndex) {
    EXPECT_EQ(Game::UI_NavigationBar::GetIndexWithPageName("Workshop"), 4);
    const auto info = log.sink->Messages(engine::LogLevel::Info);
    EXPECT_NE(std::find(info.begin(), info.end(), "GetIndexWithPageName\xEF\xBC\x9AWorkshop / 4"),
              info.end());
}

TEST_F(NavBarTest, AButtonClickChangesThePageButNotWhileAnOverlayIsLive) {
    Controller()->ShowOverlayViewPage("SettingWindow");
    Settle();
    ASSERT_TRUE(Live("SettingWindow"));
    // Invokes the button's listeners directly, without a pointer, so the refusal must come from
    // what the click runs and not from an overlay covering the button.
    Btn(3).Button->onClick().Invoke();
    Settle();
    EXPECT_EQ(CurrentPage(), "SongList_Full");
    EXPECT_EQ(nav->currentIndex, 2);
    Controller()->LeaveOverlayViewPage("SettingWindow", 0.4f);
    Settle();
    ASSERT_TRUE(ui.Click("Welcome", "NavigationBar", "Buttons/Btn3"));
    Settle();
    EXPECT_EQ(CurrentPage(), "Battle");
}

TEST_F(NavBarTest, TheSkinButtonAndTheLobbyEntryGoThroughTheBar) {
    // Neither entry point is called on the bar itself, so the index is checked along with the page
    // to show that the bar followed.
    manager->OnSkinClick(nullptr);
    Settle();
    EXPECT_EQ(CurrentPage(), "Skin");
    EXPECT_EQ(nav->currentIndex, 1);
    Screens().GoToNavigationPage("Workshop");
    Settle();
    EXPECT_EQ(CurrentPage(), "Workshop");
    EXPECT_EQ(nav->currentIndex, 4);
    EXPECT_EQ(LowPass(), Game::AudioController::lowpass_on);
}

TEST_F(NavBarTest, TheCentrePieceGlidesUnderTheSelectedButtonAndTheSidesMeetIt) {
    ASSERT_TRUE(nav->GoToPage("Battle"));
    ui.StepFrames(1);
    const float firstStep = nav->navBgCenterRect->anchoredPosition().x;
    // 15 % of the gap from 432 to 648 closes per 1/60 s; a frame here is three 60ths:
    // 432 + 216 x (1 - 0.85^3) = 515.4.
    EXPECT_NEAR(firstStep, 515.4f, 0.5f);
    Settle();
    EXPECT_NEAR(nav->navBgCenterRect->anchoredPosition().x, 648.0f, 0.5f);
    EXPECT_NEAR(nav->navWidth, 1080.0f, 1e-3f);
    // A fifth of the 1080 px bar is 216 px. Left of the slot at 648 lie 648 px and right of it
    // 1080 - 648 - 216 = 216 px; each side is 4 px wider than that, giving 652 and 220.
    EXPECT_NEAR(nav->navBgLRect->sizeDelta().x, 652.0f, 0.5f);
    EXPECT_NEAR(nav->navBgRRect->sizeDelta().x, 220.0f, 0.5f);
}

TEST_F(NavBarTest, TheCaptionsAreTheirPagesTextsInTheCurrentLanguage) {
    struct Caption {
        const char* english;
        const char* french;
    };
    const Caption captions[] = {{"Store", "Boutique"},
                                {"Skin", "Tenue"},
                                {"Home", "Accueil"},
                                {"Battle", "Combat"},
                                {"Workshop", "Atelier"}};
    // Reads the label afresh at each call, so the same helper serves before and after the language
    // change.
    auto label = [&](int i) {
        return ui.LabelText("Welcome", "NavigationBar",
                            "Buttons/Btn" + std::to_string(i) + "/Text");
    };
    for (int i = 0; i < 5; ++i) EXPECT_EQ(label(i), captions[i].english) << i;
    engine::LanguageTable french;
    french.Set("Navigation/Store", "Boutique");
    french.Set("Navigation/Skin", "Tenue");
    french.Set("Navigation/Home", "Accueil");
    french.Set("Navigation/Battle", "Combat");
    french.Set("Navigation/Workshop", "Atelier");
    // The table is registered under its name before that language is selected. No frame is stepped
    // afterwards, so the captions must change within the call.
    engine::LocalizationManager::SetTable("French", french);
    engine::LocalizationManager::SetCurrentLanguage("French");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(label(i), captions[i].french) << i;
    // The other pages' terms are not in this table; the captions' all are.
    EXPECT_EQ(log.sink->Count("Navigation/", engine::LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace game_test
