/*
 * Puts the remaining lucky-draw count on the home button's badge and picks the badge colour from
 * it. Awake finds the two parts; each show then runs Refresh, which fetches the lucky draw on
 * first need and keeps the pointer.
 */
#include "game/screens/UI_HomeLuckyDraw.h"

#include <string>

#include "engine/ui/Graphic.h"
#include "game/screens/ScreenParts.h"
#include "game/services/LuckyDrawSystem.h"
#include "gamesystem/ApplicationController.h"

namespace Game {

void UI_HomeLuckyDraw::Awake() {
    ViewElementLifeCycle::Awake();
    FindPart(gameObject(), "CountBG/Count", countText);
    FindPart(gameObject(), "CountBG", countBG);
}

void UI_HomeLuckyDraw::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    Refresh();
}

void UI_HomeLuckyDraw::Refresh() {
    if (!luckyDrawSystem) {
        auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
        if (app) luckyDrawSystem = app->GetAssetLifeCycle<LuckyDrawSystem>();
    }
    // Without a lucky draw the badge reads 0 in its empty colour.
    const int left = luckyDrawSystem ? luckyDrawSystem->LeftDrawTimes() : 0;
    if (auto* t = countText.Get()) t->SetText(std::to_string(left));
    if (auto* bg = countBG.Get()) bg->SetColor(left <= 0 ? countBGColorEmpty : countBGColor);
}

}  // namespace Game
