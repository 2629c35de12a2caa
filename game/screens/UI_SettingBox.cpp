/*
 * Links the window's controls with SettingController in both directions. Awake finds the parts and
 * wires them once, OnStartShow copies the stored values into the controls, and the handlers write
 * a change back at once, so there is no apply or cancel step. Highlights of the presets and effect
 * levels are palettes chosen by comparing the current value with each button's own. Missing parts
 * are skipped, so a template may leave some out.
 */
#include "game/screens/UI_SettingBox.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SettingsKeys.h"
#include "engine/localization/LanguageCodes.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/SettingController.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_UserReportingScript.h"
#include "game/screens/WebViewInstance.h"
#include "game/services/ServiceAPI.h"
#include "utility/components/palette/PaletteControl.h"
#include "utility/components/palette/SelectablePalette.h"
#include "viewsystem/ViewElement.h"

namespace Game {

namespace {

using Bool = SettingController::BoolSetting;
using Int = SettingController::IntSetting;

// Both normal colours are the same and the shadow is the colour at 60% brightness with full alpha:
// red 0.98 gives a shadow red of 0.588.
std::shared_ptr<QuillbeamGames::SelectablePalette> MakePalette(const engine::Color& color) {
    auto palette = std::make_shared<QuillbeamGames::SelectablePalette>();
    palette->normalColorV1 = color;
    palette->normalColorV2 = color;
    palette->shadowNormalColor = engine::Color(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1);
    return palette;
}

// Replaces whatever listeners the button had, so a press runs this one action.
void OnClick(const engine::Handle<engine::Button>& button, std::function<void()> action) {
    if (auto* b = button.Get()) {
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener(std::move(action));
    }
}

// Unlike OnClick this keeps the listeners already present, so binding twice would run the action
// twice; the guard in Bind prevents that.
void OnToggle(const engine::Handle<engine::Toggle>& toggle, std::function<void(bool)> action) {
    if (auto* t = toggle.Get()) t->onValueChanged.AddListener(std::move(action));
}

// A page of the settings in the in-app web view; a missing or non-web address is logged.
void ShowWebLink(const char* key) {
    const auto url = engine::Settings::Current().OptionalString(key);
    if (!url || url->empty()) {
        engine::Log::Warning(std::string("No address is set for the link \"") + key + "\"");
        return;
    }
    if (url->rfind("http://", 0) != 0 && url->rfind("https://", 0) != 0) {
        engine::Log::Warning(std::string("The link \"") + key +
                             "\" is not a web address; it is not opened: " + *url);
        return;
    }
    if (auto* web = WebViewInstance::Instance()) web->ShowWeb(*url);
}

}  // namespace

// Rounding matters for the presets: 0.35f is stored slightly below 0.35, so its product is just
// under 35 and a plain cast would give 34, which would then not count as 35 in the preset
// comparison.
int32_t UI_SettingBox::SensitiveFromSlider(float value) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode; the product is
    // taken in double so that 0.125f x 100 is exactly 12.5.
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(value) * 100.0));
}

void UI_SettingBox::Awake() {
    ViewElementLifeCycle::Awake();
    auto* root = gameObject();
    FindPart(root, "Music", musicToggle);
    FindPart(root, "SFX", sfxToggle);
    FindPart(root, "Vibration", vibratorToggle);
    FindPart(root, "ArrowHint", arrowHintToggle);
    FindPart(root, "Graphic", graphicToggle);
    FindPart(root, "Sensitive/Slider", sensitiveSlider);
    FindPart(root, "Sensitive/Value", sensitiveValueText);
    FindPart(root, "Sensitive/Mid", btnSensitiveMid);
    FindPart(root, "Sensitive/High", btnSensitiveHigh);
    FindPart(root, "Sensitive/Custom", btnSensitiveCustom);
    FindPart(root, "Sensitive/Mid", paletteSensitiveMid);
    FindPart(root, "Sensitive/High", paletteSensitiveHigh);
    FindPart(root, "Sensitive/Custom", paletteSensitiveCustom);
    // Buttons set beforehand are kept. Otherwise both lists grow together, and an entry is added
    // even when its part is not found, so index i keeps meaning level i in both.
    if (btnVFX.empty()) {
        for (const char* path : {"VFX/Level0", "VFX/Level1", "VFX/Level2"}) {
            engine::Handle<engine::Button> b;
            engine::Handle<QuillbeamGames::PaletteControl> p;
            FindPart(root, path, b);
            FindPart(root, path, p);
            btnVFX.push_back(b);
            paletteVFX.push_back(p);
        }
    }
    FindPart(root, "Language", languageSettingBtn);
    FindPart(root, "Language/Label", languageText);
    FindPart(root, "LanguageBox", languageBox);
    FindPart(root, "Credit", creditBtn);
    FindPart(root, "Facebook", scFacbookBtn);
    FindPart(root, "Twitter", scTwitterBtn);
    FindPart(root, "Discord", scDiscordBtn);
    FindPart(root, "CloudSave", btnCloudSaveBtn);
    FindPart(root, "Report", reportBtn);
    FindPart(root, "UserReporting", userReporting);
    FindPart(root, "Privacy", btnPrivacyPolicy);
    FindPart(root, "Terms", btnServiceTerms);
    FindPart(root, "Close", backBtn);
    if (!paletteColorOn) paletteColorOn = MakePalette(engine::Color(0.98f, 0.45f, 0.62f, 1));
    if (!paletteColorOff) paletteColorOff = MakePalette(engine::Color(0.45f, 0.43f, 0.55f, 1));
    // Must follow the lookups of both the form and the report button, since the handle is copied
    // as it is at this moment.
    if (auto* form = userReporting.Get()) form->UserReportButton = reportBtn;
    Bind();
}

void UI_SettingBox::Bind() {
    // A second call must not add the toggle and slider listeners again, as those are added without
    // removing earlier ones.
    if (m_bound) return;
    m_bound = true;
    // Handlers that need the window capture this handle and check it at call time; the others use
    // static calls and capture nothing.
    engine::Handle<UI_SettingBox> self(this);
    OnToggle(sfxToggle, [](bool on) { SettingController::SetSetting(Bool::SFX, on); });
    OnToggle(musicToggle, [](bool on) { SettingController::SetSetting(Bool::Music, on); });
    OnToggle(vibratorToggle, [](bool on) { SettingController::SetSetting(Bool::Vibration, on); });
    OnToggle(arrowHintToggle, [](bool on) { SettingController::SetSetting(Bool::ArrowHint, on); });
    if (auto* s = sensitiveSlider.Get())
        s->onValueChanged.AddListener([self](float v) {
            if (auto* me = self.Get()) me->OnSensitiveValueChanged(v);
        });
    // The preset moves the slider instead of storing a number itself, which leaves the label, the
    // palettes and the stored value to the slider's change listener.
    OnClick(btnSensitiveMid, [self] {
        if (auto* s = self.Get() ? self.Get()->sensitiveSlider.Get() : nullptr)
            s->SetValue(kSensitiveMid);
    });
    OnClick(btnSensitiveHigh, [self] {
        if (auto* s = self.Get() ? self.Get()->sensitiveSlider.Get() : nullptr)
            s->SetValue(kSensitiveHigh);
    });
    // Changes the highlight alone: slider and stored value stay as they are. The next slider
    // change works the highlight out again, so landing on a preset value lights that preset.
    OnClick(btnSensitiveCustom, [self] {
        auto* me = self.Get();
        if (!me) return;
        me->SetPalette(me->paletteSensitiveMid.Get(), false);
        me->SetPalette(me->paletteSensitiveHigh.Get(), false);
        me->SetPalette(me->paletteSensitiveCustom.Get(), true);
    });
    // The index is captured by value, so each button keeps its own level after the loop has moved
    // on.
    for (size_t i = 0; i < btnVFX.size(); ++i)
        OnClick(btnVFX[i], [self, i] {
            if (auto* me = self.Get()) me->OnVFXClick(static_cast<int32_t>(i));
        });
    OnClick(languageSettingBtn, [self] {
        if (auto* box = self.Get() ? self.Get()->languageBox.Get() : nullptr) box->OnShow(true);
    });
    OnClick(btnCloudSaveBtn, [] {
        if (auto* c = Controller()) c->ShowOverlayViewPage(kCloudSavePage);
    });
    OnClick(creditBtn, [] {
        if (auto* c = Controller()) c->ShowOverlayViewPage(PageNames::kCredit);
    });
    OnClick(reportBtn, [self] {
        if (auto* form = self.Get() ? self.Get()->userReporting.Get() : nullptr)
            form->CreateUserReport();
    });
    OnClick(scFacbookBtn, [] { ServiceAPI::OpenFacebook(); });
    OnClick(scTwitterBtn, [] { ServiceAPI::OpenTwitter(); });
    OnClick(scDiscordBtn, [] { ServiceAPI::OpenDiscord(); });
    OnClick(btnPrivacyPolicy, [] { ShowWebLink(engine::SettingsKeys::kLinkPrivacyPolicy); });
    OnClick(btnServiceTerms, [] { ShowWebLink(engine::SettingsKeys::kLinkTermsOfService); });
    OnClick(backBtn, [] {
        if (auto* c = Controller()) c->LeaveOverlayViewPage(PageNames::kSettingWindow);
    });
}

void UI_SettingBox::SetPalette(QuillbeamGames::PaletteControl* control, bool on) const {
    if (control) control->SetPalette(on ? paletteColorOn : paletteColorOff);
}

// The comparison uses the rounded percentage, not the raw float, so positions close to a preset
// count as that preset: 0.352 becomes 35, the same as 0.35. Custom lights exactly when neither
// preset matches. The value is stored on each call, including the one made by OnStartShow.
void UI_SettingBox::OnSensitiveValueChanged(float value) {
    const int32_t v = SensitiveFromSlider(value);
    if (auto* t = sensitiveValueText.Get()) t->SetText(std::to_string(v) + "%");
    const bool mid = v == SettingController::defultSensitiveValue_Mid;
    const bool high = v == SettingController::defultSensitiveValue_High;
    SetPalette(paletteSensitiveMid.Get(), mid);
    SetPalette(paletteSensitiveHigh.Get(), high);
    SetPalette(paletteSensitiveCustom.Get(), !mid && !high);
    SettingController::SetSetting(Int::SensitiveInt, v);
}

// The level is stored as given, without a range check; one that matches no palette index leaves
// all the level palettes off.
void UI_SettingBox::OnVFXClick(int32_t level) {
    SettingController::SetSetting(Int::VFXInt, level);
    for (size_t i = 0; i < paletteVFX.size(); ++i)
        SetPalette(paletteVFX[i].Get(), static_cast<int32_t>(i) == level);
}

void UI_SettingBox::OnStartShow() {
    // Pairs each toggle with its setting so that one loop can load them; the pointers refer to
    // members and are used just within this call.
    const std::pair<engine::Handle<engine::Toggle>*, Bool> toggles[] = {
        {&musicToggle, Bool::Music},
        {&sfxToggle, Bool::SFX},
        {&vibratorToggle, Bool::Vibration},
        {&arrowHintToggle, Bool::ArrowHint}};
    for (const auto& [toggle, setting] : toggles)
        if (auto* t = toggle->Get()) t->SetIsOn(SettingController::GetSetting(setting));
    // The inverse of SensitiveFromSlider: a stored 35 becomes 0.35 and rounds back to 35, so
    // reopening the window does not make the value drift.
    const float slider =
        static_cast<float>(SettingController::GetSetting(Int::SensitiveInt)) / 100.0f;
    // The quiet set followed by a direct call runs the handler even when the slider already stands
    // at this value or is missing.
    if (auto* s = sensitiveSlider.Get()) s->SetValueWithoutNotify(slider);
    // As the slider's change handler would: the text, the palettes and the same value stored.
    OnSensitiveValueChanged(slider);
    // Lights the levels as OnVFXClick does, but without writing the setting back.
    const int32_t vfx = SettingController::GetSetting(Int::VFXInt);
    for (size_t i = 0; i < paletteVFX.size(); ++i)
        SetPalette(paletteVFX[i].Get(), static_cast<int32_t>(i) == vfx);
    // Sets a localization term rather than finished text: a language code "en" would give the term
    // "Language/en".
    if (auto* label = languageText.Get())
        label->SetTerm("Language/" +
                       engine::LanguageCode(engine::LocalizationManager::CurrentLanguage()));
}

}  // namespace Game
