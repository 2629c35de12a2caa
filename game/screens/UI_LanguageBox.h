#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine {
class Button;
class Localize;
}  // namespace engine
namespace ViewSystem {
class ViewElement;
}

namespace Game {

// The language chooser inside the settings window: each language button sets the language and
// lets the chooser's element leave (not pooled, with its transition); "Leave" only lets it
// leave. Its buttons are found by name when it wakes ("Leave", "English", "ChineseTraditional",
// "ChineseSimplified", "Japanese", "Korean", "Spanish"). Main thread.
class UI_LanguageBox : public engine::Behaviour {
  public:
    engine::Handle<engine::Button> leave, eng, cht_tw, chs, ja, kr, es;
    // Optional: a label that shows the chosen language.
    engine::Handle<engine::Localize> languageText;
    engine::Handle<ViewSystem::ViewElement> thisVE;

    void Awake() override;

    // Makes `language` (a name: "English", "Japanese", ...) the localisation's current one.
    void SetLanguage(const std::string& language);
};

}  // namespace Game
