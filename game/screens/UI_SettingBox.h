#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "game/PageNames.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Button;
class Localize;
class Slider;
class Text;
class Toggle;
}  // namespace engine
namespace QuillbeamGames {
class PaletteControl;
class SelectablePalette;
}  // namespace QuillbeamGames
namespace ViewSystem {
class ViewElement;
}

namespace Game {

class UI_UserReportingScript;

// The settings window "SettingWindow": sound effects, music, vibration and the arrow hint on or
// off, the steering sensitivity with its two presets, the effects level, the language chooser,
// the cloud save window, the credits, the problem-report form, the social links and the privacy
// and terms pages. It keeps no state of its own: every show redraws it from SettingController.
// Its parts are found by name when it wakes (see Awake); palettes that the template does not
// set are made here (on: pink, off: grey). Main thread.
class UI_SettingBox : public ViewSystem::ViewElementLifeCycle {
  public:
    static constexpr const char* kPage = PageNames::kSettingWindow;
    // The cloud save window, opened by name (its page comes with the cloud save screens).
    static constexpr const char* kCloudSavePage = "CloudSave";
    static constexpr float kSensitiveMid = 0.35f;
    static constexpr float kSensitiveHigh = 0.6f;

    engine::Handle<engine::Toggle> musicToggle, sfxToggle, vibratorToggle, arrowHintToggle,
        graphicToggle;
    engine::Handle<engine::Slider> sensitiveSlider;
    engine::Handle<engine::Text> sensitiveValueText;
    engine::Handle<engine::Button> btnSensitiveMid, btnSensitiveHigh, btnSensitiveCustom;
    engine::Handle<QuillbeamGames::PaletteControl> paletteSensitiveMid, paletteSensitiveHigh,
        paletteSensitiveCustom;
    std::shared_ptr<QuillbeamGames::SelectablePalette> paletteColorOn, paletteColorOff;
    std::vector<engine::Handle<engine::Button>> btnVFX;
    std::vector<engine::Handle<QuillbeamGames::PaletteControl>> paletteVFX;
    engine::Handle<engine::Button> languageSettingBtn;
    engine::Handle<engine::Localize> languageText;
    engine::Handle<ViewSystem::ViewElement> languageBox;
    engine::Handle<engine::Button> creditBtn, scFacbookBtn, scTwitterBtn, scDiscordBtn,
        btnCloudSaveBtn, reportBtn, btnPrivacyPolicy, btnServiceTerms, backBtn;
    engine::Handle<UI_UserReportingScript> userReporting;

    void Awake() override;
    void OnStartShow() override;

    void OnSensitiveValueChanged(float value);
    void OnVFXClick(int32_t level);
    // The sensitivity the slider's value stands for: value x 100, halves to the even neighbour.
    static int32_t SensitiveFromSlider(float value);

  private:
    void Bind();
    void SetPalette(QuillbeamGames::PaletteControl* control, bool on) const;
    bool m_bound = false;
};

}  // namespace Game
