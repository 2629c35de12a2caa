#include "game/screens/PackScreenTypes.h"

#include "engine/TypeRegistry.h"
#include "engine/ui/FreeScrollCell.h"
#include "engine/ui/FreeScrollListView.h"
#include "game/screens/UI_CoverFlowItem.h"
#include "game/screens/UI_CoverFlowScrollView.h"
#include "game/screens/UI_PackInfo.h"
#include "game/screens/UI_PackItem.h"
#include "game/screens/UI_PackSelectList.h"
#include "game/screens/UI_PackUnlockDialog.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace Game {

void RegisterPackScreenTypes(engine::TypeRegistry& registry) {
    using ViewSystem::ViewElementLifeCycle;
    registry.Class<UI_PackInfo>("UI_PackInfo").Base<ViewElementLifeCycle>();
    registry.Class<UI_PackSelectList>("UI_PackSelectList").Base<ViewElementLifeCycle>();
    registry.Class<UI_PackItem>("UI_PackItem").Base<ViewElementLifeCycle>();
    registry.Class<UI_PackUnlockDialog>("UI_PackUnlockDialog").Base<ViewElementLifeCycle>();
    registry.Class<UI_CoverFlowScrollView>("UI_CoverFlowScrollView")
        .Base<engine::FreeScrollListView>();
    registry.Class<UI_CoverFlowItem>("UI_CoverFlowItem").Base<engine::FreeScrollCellBase>();
}

}  // namespace Game
