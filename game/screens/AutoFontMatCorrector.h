#pragma once
#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine {
class Localize;
class Text;
}  // namespace engine

namespace Game {

// Wraps every translation a localised label shows in the current language's font: on each
// localisation of the label on its object the term prefix becomes FontMatCorrector::GetPrefix of
// the text label and the suffix "</font>" (the label composes again with them in the same pass).
// Main thread only.
class AutoFontMatCorrector : public engine::Behaviour {
  public:
    AutoFontMatCorrector() = default;

    void OnLocalize();

    void Awake() override;

    engine::Handle<engine::Localize> localize;
    engine::Handle<engine::Text> label;
};

}  // namespace Game
