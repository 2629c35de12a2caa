#include "game/screens/UI_GameplayScore.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/GameScene.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/ScreenParts.h"

namespace Game {

void UI_GameplayScore::Awake() {
    FindPart(gameObject(), "Score", scoreText);
}

void UI_GameplayScore::Update() {
    if (!mainGamePlayData) mainGamePlayData = GameScene::RunData();
    auto* label = scoreText.Get();
    if (!mainGamePlayData || !label) return;
    const int score = mainGamePlayData->GetScore();
    // The text is written only when the number changes (or someone else wrote the label).
    if (score == m_shown && !label->text().empty()) return;
    m_shown = score;
    label->SetText(std::to_string(score));
}

}  // namespace Game
