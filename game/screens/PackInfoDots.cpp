/*
 * Sets the notification kinds of a pack panel's two dots to suit the page that holds it. Apply
 * finds each dot by a fixed path below the panel and skips one that is absent.
 */
#include "game/screens/PackInfoDots.h"

#include "engine/GameObject.h"
#include "game/screens/UI_Notify.h"
#include "game/screens/UI_PackInfo.h"

namespace Game {

namespace {

UI_NotifyVisuals* DotAt(UI_PackInfo& panel, const char* path) {
    auto* object = panel.gameObject() ? panel.gameObject()->Find(path) : nullptr;
    return object ? object->GetComponent<UI_NotifyVisuals>() : nullptr;
}

}  // namespace

UI_NotifyVisuals* PackInfoDots::TabsDot(UI_PackInfo& panel) {
    return DotAt(panel, kTabsPath);
}

UI_NotifyVisuals* PackInfoDots::PackListDot(UI_PackInfo& panel) {
    return DotAt(panel, kPackListPath);
}

void PackInfoDots::Apply(UI_PackInfo& panel, bool onBattlePage) {
    using Kind = UI_Notify::NotifyType;
    if (auto* dot = TabsDot(panel)) {
        // The kind is assigned before RefreshSelf, so the refresh evaluates the new kind and not
        // the previous page's.
        dot->notifyType =
            onBattlePage ? Kind::Difficulty_Switch_Battle : Kind::Difficulty_Switch_SongList;
        dot->RefreshSelf();
    }
    if (auto* dot = PackListDot(panel)) {
        dot->notifyType = onBattlePage ? Kind::Battle : Kind::Pack_Info_SongList;
        dot->RefreshSelf();
    }
}

}  // namespace Game
