/*
 * Joins the three worn names from the current player status at each call, and needs both the skin
 * data and its status.
 */
#include "SkinReport.h"

#include "game/skin/PlayerSkinData.h"

namespace rider {

std::string SkinReport::WornLine() {
    auto* skins = Game::PlayerSkinData::Current();
    if (!skins || !skins->playerStatus) return "rider: wearing nothing";
    auto& worn = *skins->playerStatus;
    return "rider: wearing " + worn.CurrentHead() + ", " + worn.CurrentBody() + ", " +
           worn.CurrentBoard();
}

}  // namespace rider
