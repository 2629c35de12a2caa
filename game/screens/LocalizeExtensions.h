#pragma once
#include <string>

#include "game/GameTerms.h"

namespace engine {
class Localize;
}

namespace Game {

// Run-time text on localised labels.
class LocalizeExtensions {
  public:
    static constexpr const char* kParamTerm = GameTerms::kParam;

    // Shows `text` on the label whatever the language: the label's term becomes "Param" and its
    // parameter "Param" is set to `text` (a parameter set is added to the label's object when it
    // has none), and the label localises at once. The localisation data's "Param" term shows the
    // parameter unchanged, so a language change keeps the text. Nothing for a null label.
    static void SetText(engine::Localize* label, const std::string& text);
};

}  // namespace Game
