#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Vector.h"

namespace engine {
class ParticleSystem;
}
namespace QuillbeamGames {
class JuicyText;
}

namespace Game {

// The run's combo label on the "Play" page and the particle effects under it. The run data
// composes the texts and picks the tiers; this component only shows them. Main thread.
class UI_ComboText : public engine::Behaviour {
  public:
    // The label (taken from the child "Label" when the component wakes, unless set).
    engine::Handle<QuillbeamGames::JuicyText> juicyText;
    // Start colour of the effects by tier (0 to 6); entry 0 is the resting colour. At least one
    // entry.
    std::vector<engine::Color> tierColors{
        {1, 1, 1, 1},       {0.55f, 0.85f, 1, 1}, {0.4f, 1, 0.75f, 1}, {1, 0.95f, 0.4f, 1},
        {1, 0.6f, 0.3f, 1}, {1, 0.35f, 0.6f, 1},  {0.8f, 0.45f, 1, 1}};
    // Every particle effect under this component, gathered once when it wakes.
    std::vector<engine::Handle<engine::ParticleSystem>> allParticles;

    void Awake() override;

    // Shows `text` with the label's pop.
    void SetText(const std::string& text);
    // Start colour tierColors[clamp(tier, 0, count - 1)] on every effect; below tier 2 they stop,
    // from tier 2 on they play. Nothing happens without effects.
    void SetAndPlayParticleTier(int tier);
    // The resting colour on every effect, and every effect stopped.
    void StopParticles();

  private:
    void SetColor(const engine::Color& color);
};

}  // namespace Game
