/*
 * Drives the settings window through its buttons, toggles and slider and checks what ends up in
 * the stored settings, on the labels and in the palettes that mark the current choice.
 * SettingWindowTest opens the window before each test; a test that changes settings from outside
 * closes it first, because the controls are redrawn at a show. The web view, the link settings and
 * the problem reports are global state, so the fixture resets them. A second, smaller fixture
 * covers two tutorial widgets that need no settings window.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ScreensFixture.h"
#include "engine/Settings.h"
#include "engine/VideoPlayer.h"
#include "engine/WebView.h"
#include "engine/localization/Localize.h"
#include "engine/report/UserReportingClient.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/SettingController.h"
#include "game/screens/UI_SettingBox.h"
#include "game/screens/UI_TutorialVideo.h"
#include "game/screens/UI_UserReportingScript.h"
#include "game/screens/WebViewInstance.h"
#include "utility/components/palette/PaletteControl.h"
#include "viewsystem/ViewElement.h"

namespace game_test {
namespace {

using Game::SettingController;
using Game::UI_SettingBox;
using Bool = SettingController::BoolSetting;
using Int = SettingController::IntSetting;

// The page and the element on it share this name, which is why the lookups below pass it twice.
constexpr const char* kWindow = "SettingWindow";

// Each test starts with the window open and settled, and with an empty list of shown web
// addresses.
class SettingWindowTest : public ScreensTest {
  protected:
    void SetUp() override {
        engine::UserReportingClient::Reset();
        // The handler holds this fixture, so TearDown has to take it out before the fixture is
        // gone.
        engine::WebView::SetShownHandler([this](const std::string& url) { shown.push_back(url); });
        Boot();
        Open();
    }
    void TearDown() override {
        engine::WebView::SetShownHandler(nullptr);
        engine::Settings::Reset();
        engine::UserReportingClient::Reset();
        Game::WebViewInstance::ResetInstance();
    }
    // The ASSERT ends only this helper and not the test that called it; the failure is still
    // recorded.
    void Open() {
        Controller()->ShowOverlayViewPage(kWindow);
        Settle();
        ASSERT_TRUE(Live(kWindow));
    }
    void Close() {
        ASSERT_TRUE(ui.Click(kWindow, kWindow, "Close"));
        Settle();
        ASSERT_FALSE(Live(kWindow));
    }
    // Looked up anew at each call, so no reference is kept across a close and reopen. EXPECT is
    // used because an ASSERT can only stand in a function that returns void.
    UI_SettingBox& Box() {
        auto* element = ui.FindElement(kWindow, kWindow);
        EXPECT_NE(element, nullptr);
        return *element->gameObject()->GetComponent<UI_SettingBox>();
    }
    // A control counts as on when it wears the window's "on" palette. A handle with nothing behind
    // it reads as off.
    bool On(const engine::Handle<QuillbeamGames::PaletteControl>& control) {
        return control.Get() && control.Get()->palette == Box().paletteColorOn;
    }
    std::string ValueText() { return ui.LabelText(kWindow, kWindow, "Sensitive/Value"); }

    std::vector<std::string> shown;
};

// The presets are recognised by value alone: 35 is the middle one, 60 the high one and everything
// else is custom, so exactly one of the three flags is true in each row.
TEST_F(SettingWindowTest, TheSensitivityReadsItsRoundedPercentAndPicksItsPreset) {
    struct Case {
        float value;
        const char* text;
        int32_t stored;
        bool mid, high, custom;
    };
    // 12.5 rounds to the even 12, 37.5 to the even 38.
    const Case cases[] = {{0.125f, "12%", 12, false, false, true},
                          {0.375f, "38%", 38, false, false, true},
                          {0.35f, "35%", 35, true, false, false},
                          {0.6f, "60%", 60, false, true, false},
                          {0.9f, "90%", 90, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Box().sensitiveSlider.Get()->SetValue(c.value);
        EXPECT_EQ(ValueText(), c.text);
        EXPECT_EQ(SettingController::GetSetting(Int::SensitiveInt), c.stored);
        EXPECT_EQ(On(Box().paletteSensitiveMid), c.mid);
        EXPECT_EQ(On(Box().paletteSensitiveHigh), c.high);
        EXPECT_EQ(On(Box().paletteSensitiveCustom), c.custom);
    }
}

TEST_F(SettingWindowTest, ThePresetButtonsMoveTheSliderWhichStoresTheValue) {
    // Starts from a value that is no preset, so the click on the middle preset has something to
    // change.
    Box().sensitiveSlider.Get()->SetValue(0.5f);
    ASSERT_EQ(SettingController::GetSetting(Int::SensitiveInt), 50);
    ASSERT_TRUE(ui.Click(kWindow, kWindow, "Sensitive/Mid"));
    // The button only moves the slider. The slider's own change then stores the number, writes the
    // label and picks the palette, just as a drag would.
    EXPECT_FLOAT_EQ(Box().sensitiveSlider.Get()->value(), 0.35f);
    EXPECT_EQ(SettingController::GetSetting(Int::SensitiveInt), 35);
    EXPECT_EQ(ValueText(), "35%");
    EXPECT_TRUE(On(Box().paletteSensitiveMid));
    ASSERT_TRUE(ui.Click(kWindow, kWindow, "Sensitive/High"));
    EXPECT_EQ(SettingController::GetSetting(Int::SensitiveInt), 60);
    EXPECT_EQ(ValueText(), "60%");
    EXPECT_TRUE(On(Box().paletteSensitiveHigh));
    EXPECT_FALSE(On(Box().paletteSensitiveMid));
    // Custom only turns its own palette on; the value stays.
    ASSERT_TRUE(ui.Click(kWindow, kWindow, "Sensitive/Custom"));
    EXPECT_EQ(SettingController::GetSetting(Int::SensitiveInt), 60);
    EXPECT_TRUE(On(Box().paletteSensitiveCustom));
    EXPECT_FALSE(On(Box().paletteSensitiveHigh));
}

TEST_F(SettingWindowTest, AnEffectsLevelIsStoredWithItsPaletteOn) {
    // Called directly for level 2 and through the button for level 0, so both the handler and its
    // wiring are covered. Turning one level on must turn the previous one off.
    Box().OnVFXClick(2);
    EXPECT_EQ(SettingController::GetSetting(Int::VFXInt), 2);
    EXPECT_FALSE(On(Box().paletteVFX[0]));
    EXPECT_FALSE(On(Box().paletteVFX[1]));
    EXPECT_TRUE(On(Box().paletteVFX[2]));
    ASSERT_TRUE(ui.Click(kWindow, kWindow, "VFX/Level0"));
    EXPECT_EQ(SettingController::GetSetting(Int::VFXInt), 0);
    EXPECT_TRUE(On(Box().paletteVFX[0]));
    EXPECT_FALSE(On(Box().paletteVFX[2]));
}

TEST_F(SettingWindowTest, EachToggleStoresAndAnnouncesItsSetting) {
    std::vector<std::pair<Bool, bool>> announced;
    // The event passes the setting along with its new value, which lets one list show both which
    // toggle spoke and what it said.
    SettingController::OnSettingChange.Add(
        [&](Bool setting, bool on) { announced.emplace_back(setting, on); });
    const std::pair<const char*, Bool> toggles[] = {{"Music", Bool::Music},
                                                    {"SFX", Bool::SFX},
                                                    {"Vibration", Bool::Vibration},
                                                    {"ArrowHint", Bool::ArrowHint}};
    for (const auto& [path, setting] : toggles) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(SettingController::GetSetting(setting));  // on by default
        // Drops what the previous toggle announced, so the comparison below proves that one tap
        // makes exactly one announcement.
        announced.clear();
        ASSERT_TRUE(ui.Tap(kWindow, kWindow, path));
        EXPECT_FALSE(SettingController::GetSetting(setting));
        EXPECT_EQ(announced, (std::vector<std::pair<Bool, bool>>{{setting, false}}));
        // The second tap puts the setting back and shows that the toggle works in both directions.
        ASSERT_TRUE(ui.Tap(kWindow, kWindow, path));
        EXPECT_TRUE(SettingController::GetSetting(setting));
    }
    // The graphics toggle stores nothing.
    announced.clear();
    ASSERT_TRUE(ui.Tap(kWindow, kWindow, "Graphic"));
    EXPECT_TRUE(announced.empty());
}

TEST_F(SettingWindowTest, EachShowRedrawsFromTheStoredSettings) {
    // The settings are changed behind the window's back, so it must be closed for the next show to
    // pick them up.
    Close();
    SettingController::SetSetting(Bool::SFX, false);
    SettingController::SetSetting(Bool::ArrowHint, false);
    SettingController::SetSetting(Int::SensitiveInt, 60);
    SettingController::SetSetting(Int::VFXInt, 1);
    Open();
    // Music and vibration were left alone and stay on, which shows that each toggle reads its own
    // setting.
    EXPECT_TRUE(Box().musicToggle.Get()->isOn());
    EXPECT_FALSE(Box().sfxToggle.Get()->isOn());
    EXPECT_TRUE(Box().vibratorToggle.Get()->isOn());
    EXPECT_FALSE(Box().arrowHintToggle.Get()->isOn());
    EXPECT_FLOAT_EQ(Box().sensitiveSlider.Get()->value(), 0.6f);
    EXPECT_EQ(ValueText(), "60%");
    EXPECT_TRUE(On(Box().paletteSensitiveHigh));
    EXPECT_TRUE(On(Box().paletteVFX[1]));
    EXPECT_FALSE(On(Box().paletteVFX[0]));
    // Setting the slider while redrawing may store a value again; it has to come back as the same
    // 60.
    EXPECT_EQ(SettingController::GetSetting(Int::SensitiveInt), 60);
}

TEST_F(SettingWindowTest, ALanguageButtonSetsTheLanguageAndClosesTheChooser) {
    // The chooser is found while hidden and the pointer kept, so the same object can be watched as
    // it opens and closes.
    auto* chooser = ui.Find(kWindow, kWindow, "LanguageBox");
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(chooser->activeInHierarchy());
    // The entry holds a translation term that ends in the language code, not the language's name.
    EXPECT_EQ(Box().languageText.Get()->Term(), "Language/en");
    ASSERT_TRUE(ui.Click(kWindow, kWindow, "Language"));
    Settle();
    ASSERT_TRUE(chooser->activeInHierarchy());
    ASSERT_TRUE(ui.Click(kWindow, kWindow, "LanguageBox/Japanese"));
    Settle();
    EXPECT_EQ(engine::LocalizationManager::CurrentLanguage(), "Japanese");
    EXPECT_FALSE(chooser->activeInHierarchy());
    // The window's language entry follows at its next show.
    Close();
    Open();
    EXPECT_EQ(Box().languageText.Get()->Term(), "Language/ja");
    // "Leave" only closes the chooser.
    ASSERT_TRUE(ui.Click(kWindow, kWindow, "Language"));
    Settle();
    ASSERT_TRUE(ui.Click(kWindow, kWindow, "LanguageBox/Leave"));
    Settle();
    EXPECT_FALSE(chooser->activeInHierarchy());
    EXPECT_EQ(engine::LocalizationManager::CurrentLanguage(), "Japanese");
}

TEST_F(SettingWindowTest, ThePrivacyAndTermsPagesShowInOneWebViewAtATime) {
    auto settings = engine::Settings::FromText(
        R"({"links": {"privacyPolicy": "https://rider.example.org/privacy",
                      "termsOfService": "https://rider.example.org/terms"}})",
        "test settings");
    ASSERT_TRUE(settings.ok());
    engine::Settings::Install(*settings);
    // The second link is opened without closing the first, so the page already up has to be reused
    // or replaced.
    ASSERT_TRUE(ui.Click(kWindow, kWindow, "Privacy"));
    ASSERT_TRUE(ui.Click(kWindow, kWindow, "Terms"));
    EXPECT_EQ(shown, (std::vector<std::string>{"https://rider.example.org/privacy",
                                               "https://rider.example.org/terms"}));
    // Two pages were shown but one view is alive, and it holds the later address.
    EXPECT_EQ(engine::WebView::liveCount(), 1);
    auto* web = Game::WebViewInstance::Instance()->webView.Get();
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->url(), "https://rider.example.org/terms");
    // The view covers the whole screen.
    EXPECT_EQ(web->frame.width, static_cast<float>(engine::Screen::width()));
    EXPECT_EQ(web->frame.height, static_cast<float>(engine::Screen::height()));
    EXPECT_TRUE(web->toolbarShown);
    EXPECT_FLOAT_EQ(web->toolbarTint.r, 0.6328125f);
}

TEST_F(SettingWindowTest, ALinkThatIsMissingOrNoWebAddressIsLoggedAndNotShown) {
    // One link is left out and the other has a file address, so each of the two refusals is
    // reached once and logs its own message. Neither may get as far as the web view.
    auto settings = engine::Settings::FromText(
        R"({"links": {"termsOfService": "file:///etc/passwd"}})", "test settings");
    ASSERT_TRUE(settings.ok());
    engine::Settings::Install(*settings);
    ASSERT_TRUE(ui.Click(kWindow, kWindow, "Privacy"));
    ASSERT_TRUE(ui.Click(kWindow, kWindow, "Terms"));
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(log.sink->Contains("No address is set for the link \"links.privacyPolicy\""));
    EXPECT_TRUE(log.sink->Contains("\"links.termsOfService\" is not a web address"));
}

TEST_F(SettingWindowTest, TheReportButtonOpensTheProblemReportForm) {
    ASSERT_TRUE(ui.Click(kWindow, kWindow, "Report"));
    // Gives the form time to come up before it is looked for.
    Settle(0.3f);
    auto* form = ui.Find(kWindow, kWindow, "UserReporting/UserReportForm");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->activeInHierarchy());
    // While the form shows, the report button waits.
    EXPECT_FALSE(Box().reportBtn.Get()->interactable());
    // Cancelling must both hide the form and give the report button back, or a second report could
    // not be started.
    ASSERT_TRUE(ui.Click(kWindow, kWindow, "UserReporting/UserReportForm/Cancel"));
    Settle(0.3f);
    EXPECT_FALSE(form->activeInHierarchy());
    EXPECT_TRUE(Box().reportBtn.Get()->interactable());
}

TEST_F(SettingWindowTest, TheCreditsButtonOpensTheCreditsAndCloseLeavesTheWindow) {
    ASSERT_TRUE(ui.Click(kWindow, kWindow, "Credit"));
    Settle();
    EXPECT_TRUE(Live("Credit"));
    // Takes away the credits overlay alone. Close then needs the settings window to be live
    // beneath it, since it clicks that window's own button.
    Controller()->LeaveOverlayViewPage("Credit");
    Settle();
    Close();
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

// Boots the screens without opening a window; the tests put their widgets into the scene
// themselves.
class TutorialWidgetsTest : public ScreensTest {
  protected:
    void SetUp() override { Boot(); }
};

TEST_F(TutorialWidgetsTest, ATutorialVideoShowsLoadingUntilItsClipIsPrepared) {
    auto* root = engine::GameObject::Create("Tutorial", scene);
    // Kept inactive until the children, the components and the clip are in place, so the widget
    // does not wake up half built.
    root->SetActive(false);
    auto* player =
        engine::GameObject::CreateChild("Player", root)->AddComponent<engine::VideoPlayer>();
    auto* video = engine::GameObject::CreateChild("Video", root);
    video->AddComponent<engine::RawImage>();
    auto* loading = engine::GameObject::CreateChild("Loading", root);
    root->AddComponent<ViewSystem::ViewElement>();
    auto* widget = root->AddComponent<Game::UI_TutorialVideo>();
    widget->videoClip = "Tutorial/Swipe";
    root->SetActive(true);
    // Called by hand, as no page shows this element.
    widget->OnStartShow();
    EXPECT_FALSE(video->activeSelf());
    EXPECT_TRUE(loading->activeSelf());
    // The clip is handed over at once, while the picture stays hidden until the player has
    // prepared it.
    EXPECT_EQ(player->clip(), "Tutorial/Swipe");
    // Within two frames the player is ready and the widget swaps the loading sign for the picture.
    ui.StepFrames(2);
    EXPECT_TRUE(player->isPrepared());
    EXPECT_TRUE(video->activeSelf());
    EXPECT_FALSE(loading->activeSelf());
}

TEST_F(TutorialWidgetsTest, QuickLeaveClosesItsOverlayWhenThePointerGoesDown) {
    auto* leaver = engine::GameObject::Create("QuickLeave", scene)
                       ->AddComponent<Game::UI_Tutorial_Quick_Leave>();
    leaver->overPageNameToLeave = "Credit";
    // With its overlay not up, a press must pass without harm and must not use up the widget: the
    // later press still has to work.
    ui.PressAnywhere();  // nothing to leave
    Controller()->ShowOverlayViewPage("Credit");
    Settle();
    // Makes sure the overlay was really up, so that its absence at the end is the press's doing.
    ASSERT_TRUE(Live("Credit"));
    ui.PressAnywhere();
    Settle();
    EXPECT_FALSE(Live("Credit"));
}

}  // namespace
}  // namespace game_test
