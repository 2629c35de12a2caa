/*
 * Passes the run's combo text to the label and its tier to the particle effects. Waking gathers
 * the effects as handles, and the colour, play and stop methods walk that list, skipping a handle
 * that no longer gives an effect.
 */
#include "game/screens/UI_ComboText.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "game/screens/ScreenParts.h"
#include "utility/components/JuicyText.h"

namespace Game {

void UI_ComboText::Awake() {
    FindPart(gameObject(), "Label", juicyText);
    // Emptied first, so that waking again does not list an effect twice.
    allParticles.clear();
    for (auto* p : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        allParticles.emplace_back(p);
}

void UI_ComboText::SetText(const std::string& text) {
    if (auto* label = juicyText.Get()) label->SetTextAnimation(text);
}

void UI_ComboText::SetColor(const engine::Color& color) {
    for (auto& handle : allParticles) {
        if (auto* p = handle.Get()) p->startColor = color;
    }
}

void UI_ComboText::SetAndPlayParticleTier(int tier) {
    if (allParticles.empty() || tierColors.empty()) return;
    const int last = static_cast<int>(tierColors.size()) - 1;
    // The clamp covers only the colour: with seven entries, tier 9 takes entry 6 and tier -1 entry
    // 0. The play test below uses the tier as given.
    SetColor(tierColors[static_cast<size_t>(std::clamp(tier, 0, last))]);
    for (auto& handle : allParticles) {
        auto* p = handle.Get();
        if (!p) continue;
        if (tier < 2) {
            p->Stop();
        } else {
            p->Play();
        }
    }
}

void UI_ComboText::StopParticles() {
    if (!tierColors.empty()) SetColor(tierColors.front());
    for (auto& handle : allParticles) {
        if (auto* p = handle.Get()) p->Stop();
    }
}

}  // namespace Game
