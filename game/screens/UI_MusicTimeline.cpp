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
    FindPart(gameObject(), "Timeline/Fill", fill);
    ViewElementLifeCycle::Awake();
}

void UI_MusicTimeline::Update() {
    if (!mainGamePlayData) mainGamePlayData = GameScene::RunData();
    auto* bar = slider.Get();
    if (!mainGamePlayData || !bar) return;
    bar->SetValue(mainGamePlayData->GetLevelNoteProgress());
    if (auto* f = fill.Get()) {
        const float range = bar->maxValue() - bar->minValue();
        const float share = range > 0 ? (bar->value() - bar->minValue()) / range : 0.0f;
        f->SetAnchorMax({share, f->anchorMax().y});
    }
}

}  // namespace Game
