/*
 * Registers the lucky draw's cell, page and home button with the type registry. The cell is a
 * plain Behaviour, while the page and the button are view components based on
 * ViewElementLifeCycle.
 */
#include "game/screens/LuckyDrawScreenTypes.h"

#include "engine/TypeRegistry.h"
#include "game/screens/UI_DrawItem.h"
#include "game/screens/UI_HomeLuckyDraw.h"
#include "game/screens/UI_LuckyDrawPage.h"

namespace Game {

void RegisterLuckyDrawScreenTypes(engine::TypeRegistry& registry) {
    registry.Class<UI_DrawItem>("UI_DrawItem").Base<engine::Behaviour>();
    // The page lists its tuning values by name in two groups, spinDrawing and idle. Each string
    // repeats its member's name, so renaming a member means deciding whether the registered name
    // changes too.
    registry.Class<UI_LuckyDrawPage>("UI_LuckyDrawPage")
        .Base<ViewSystem::ViewElementLifeCycle>()
        .Field("spinDrawingPassCount", &UI_LuckyDrawPage::spinDrawingPassCount)
        .Field("spinDrawingItemAnimPower", &UI_LuckyDrawPage::spinDrawingItemAnimPower)
        .Field("spinDrawingItemAnimTime", &UI_LuckyDrawPage::spinDrawingItemAnimTime)
        .Field("spinDrawingItemRootAnimTime", &UI_LuckyDrawPage::spinDrawingItemRootAnimTime)
        .Field("idleItemAnimPower", &UI_LuckyDrawPage::idleItemAnimPower)
        .Field("idleItemAnimTime", &UI_LuckyDrawPage::idleItemAnimTime)
        .Field("idleItemAnimInterval", &UI_LuckyDrawPage::idleItemAnimInterval);
    registry.Class<UI_HomeLuckyDraw>("UI_HomeLuckyDraw").Base<ViewSystem::ViewElementLifeCycle>();
}

}  // namespace Game
