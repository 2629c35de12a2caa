/*
 * Shows the run's heart count as a row of images and plays bursts for hearts lost. Awake collects
 * the images and bursts, Update polls the run data and acts only on a change, and SetHeart
 * compares the new count with the last one shown.
 */
#include "game/screens/UI_Heart.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "game/GameScene.h"
#include "game/run/MainGamePlayData.h"

namespace Game {

void UI_Heart::Awake() {
    if (heartImages.empty()) {
        // Stops at the first missing number: with Heart0, Heart1 and Heart3, two are taken.
        for (int i = 0;; ++i) {
            auto* heart = gameObject()->Find("Heart" + std::to_string(i));
            auto* image = heart ? heart->GetComponent<engine::Image>() : nullptr;
            if (!image) break;
            heartImages.emplace_back(image);
        }
    }
    if (heartParticles.empty()) {
        for (int i = 0;; ++i) {
            auto* burst = gameObject()->Find("Burst" + std::to_string(i));
            auto* effect = burst ? burst->GetComponent<engine::ParticleSystem>() : nullptr;
            if (!effect) break;
            heartParticles.emplace_back(effect);
        }
    }
}

void UI_Heart::Update() {
    if (!mainGamePlayData) mainGamePlayData = GameScene::RunData();
    if (!mainGamePlayData) return;
    const int current = mainGamePlayData->heartCount;
    if (current == heartCountCache) return;
    // A rising count is shown at once, without bursts.
    SetHeart(current, heartCountCache, current > heartCountCache);
    heartCountCache = current;
}

void UI_Heart::SetHeart(int current, int cached, bool instant) {
    for (size_t i = 0; i < heartImages.size(); ++i) {
        const int index = static_cast<int>(i);
        if (auto* image = heartImages[i].Get()) image->gameObject()->SetActive(index < current);
        // Only hearts lost in this change burst: from 3 to 1, indices 1 and 2 do. The size test
        // allows fewer bursts than images.
        if (!instant && cached > index && index >= current && i < heartParticles.size()) {
            if (auto* burst = heartParticles[i].Get()) burst->Play();
        }
    }
}

int UI_Heart::ShownHearts() const {
    int shown = 0;
    for (const auto& handle : heartImages) {
        auto* image = handle.Get();
        if (image && image->gameObject()->activeInHierarchy()) ++shown;
    }
    return shown;
}

}  // namespace Game
