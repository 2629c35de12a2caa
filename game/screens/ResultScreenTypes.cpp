/*
 * Registers the result page, the top bar, the currency bar, the level-up overlay and the
 * screenshot preview with the type registry. All five share ViewElementLifeCycle as their base,
 * and three of them also list fields by name.
 */
#include "game/screens/ResultScreenTypes.h"

#include "engine/TypeRegistry.h"
#include "game/screens/UI_CurrencyBar.h"
#include "game/screens/UI_ResultInfo.h"
#include "game/screens/UI_ScreenShotPreview.h"
#include "game/screens/UI_TopBar.h"
#include "game/screens/UI_UserLevelUp.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace Game {

void RegisterResultScreenTypes(engine::TypeRegistry& registry) {
    using ViewSystem::ViewElementLifeCycle;
    registry.Class<UI_CurrencyBar>("UI_CurrencyBar").Base<ViewElementLifeCycle>();
    registry.Class<UI_TopBar>("UI_TopBar")
        .Base<ViewElementLifeCycle>()
        .Field("duration", &UI_TopBar::duration)
        .Field("levelTextDuration", &UI_TopBar::levelTextDuration)
        .Field("defaultPlayerIcon", &UI_TopBar::defaultPlayerIcon);
    // The default icon is listed separately for this class and for UI_TopBar, so setting one does
    // not set the other.
    registry.Class<UI_UserLevelUp>("UI_UserLevelUp")
        .Base<ViewElementLifeCycle>()
        .Field("defaultPlayerIcon", &UI_UserLevelUp::defaultPlayerIcon);
    registry.Class<UI_ScreenShotPreview>("UI_ScreenShotPreview").Base<ViewElementLifeCycle>();
    // The spelling "Magnetude" is part of the two registered field names, so changing the strings
    // changes the names these fields are known by.
    registry.Class<UI_ResultInfo>("UI_ResultInfo")
        .Base<ViewElementLifeCycle>()
        .Field("defaultSongCover", &UI_ResultInfo::defaultSongCover)
        .Field("shakeMediumMagnetude", &UI_ResultInfo::shakeMediumMagnetude)
        .Field("shakeHeavyMagnetude", &UI_ResultInfo::shakeHeavyMagnetude)
        .Field("scrollHueSpeed", &UI_ResultInfo::scrollHueSpeed);
}

}  // namespace Game
