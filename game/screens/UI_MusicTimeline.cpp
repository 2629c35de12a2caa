/*
 * Feeds the run's note progress into the slider each frame, once both the run data and the slider
 * exist.
 */
#include "game/screens/UI_MusicTimeline.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/GameScene.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/ScreenParts.h"

namespace Game {

void UI_MusicTimeline::Awake() {
    FindPart(gameObject(), "Timeline", slider);
    ViewElementLifeCycle::Awake();
}

void UI_MusicTimeline::Update() {
    // Asked for again each frame until it is there, then kept in the field.
    if (!mainGamePlayData) mainGamePlayData = GameScene::RunData();
    auto* bar = slider.Get();
    if (!mainGamePlayData || !bar) return;
    bar->SetValue(mainGamePlayData->GetLevelNoteProgress());  // the slider moves its fill
}

}  // namespace Game
