#include "game/screens/NavScreenTypes.h"

#include "engine/TypeRegistry.h"
#include "game/screens/UI_NavBtn.h"
#include "game/screens/UI_NavigationBar.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace Game {

void RegisterNavScreenTypes(engine::TypeRegistry& registry) {
    using ViewSystem::ViewElementLifeCycle;
    registry.Class<UI_NavBtn>("UI_NavBtn").Base<ViewElementLifeCycle>();
    registry.Class<UI_NavigationBar>("UI_NavigationBar")
        .Base<ViewElementLifeCycle>()
        .Field("NavIconYSelected", &UI_NavigationBar::NavIconYSelected)
        .Field("NavIconYNormal", &UI_NavigationBar::NavIconYNormal)
        .Field("currentIndex", &UI_NavigationBar::currentIndex);
}

}  // namespace Game
