#include "engine/Transform.h"
#include "game/screens/UIManager.h"
#include "game/screens/UI_SkinList.h"
#include "game/screens/UI_TabControl.h"
#include "game/skin/PlayerSkinData.h"

namespace Game {

// The skin page's draw button: one draw of the kind of the page's current tab. The clicked
// button's place is where the reward effects start.
void UIManager::OnGachaSkinClick(engine::Component* clicked) {
    auto* list = UI_SkinList::Instance();
    auto* tab = list ? list->tabControl.Get() : nullptr;
    auto* skins = list ? list->Skins() : nullptr;
    if (!tab || !skins) return;
    const engine::Vector3 from =
        clicked && clicked->transform() ? clicked->transform()->position() : engine::Vector3{};
    switch (tab->currentSelectedToggleIndex) {
        case 0:
            skins->GachaHead(from);
            break;
        case 1:
            skins->GachaBody(from);
            break;
        case 2:
            skins->GachaBoard(from);
            break;
        default:
            break;
    }
}

}  // namespace Game
