/*
 * Registers the navigation bar, its buttons and the swipe components with the type registry. The
 * bar and its buttons are view components based on ViewElementLifeCycle, and the three slide
 * classes are plain Behaviours.
 */
#include "game/screens/NavScreenTypes.h"

#include "engine/TypeRegistry.h"
#include "game/screens/UI_NavBtn.h"
#include "game/screens/UI_NavSlide.h"
#include "game/screens/UI_NavSlideDetecter.h"
#include "game/screens/UI_NavSlideHint.h"
#include "game/screens/UI_NavigationBar.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace Game {

void RegisterNavScreenTypes(engine::TypeRegistry& registry) {
    using ViewSystem::ViewElementLifeCycle;
    registry.Class<UI_NavBtn>("UI_NavBtn").Base<ViewElementLifeCycle>();
    // currentIndex is registered beside the two icon heights, so the selected index is reachable
    // by name like the layout values.
    registry.Class<UI_NavigationBar>("UI_NavigationBar")
        .Base<ViewElementLifeCycle>()
        .Field("NavIconYSelected", &UI_NavigationBar::NavIconYSelected)
        .Field("NavIconYNormal", &UI_NavigationBar::NavIconYNormal)
        .Field("currentIndex", &UI_NavigationBar::currentIndex);
    // The leading underscores of the two gap fields are part of their registered names.
    registry.Class<UI_NavSlide>("UI_NavSlide")
        .Base<engine::Behaviour>()
        .Field("_startTransitionGap", &UI_NavSlide::_startTransitionGap)
        .Field("_transitionGap", &UI_NavSlide::_transitionGap)
        .Field("lockAngle", &UI_NavSlide::lockAngle)
        .Field("allowDrag", &UI_NavSlide::allowDrag)
        .Field("isNavItemSlideActive", &UI_NavSlide::isNavItemSlideActive);
    registry.Class<UI_NavSlideHint>("UI_NavSlideHint")
        .Base<engine::Behaviour>()
        .Field("scrollDistance", &UI_NavSlideHint::scrollDistance)
        .Field("tweenBackDuration", &UI_NavSlideHint::tweenBackDuration);
    // The class name's spelling is also its registered name, so string and type have to be changed
    // knowingly.
    registry.Class<UI_NavSlideDetecter>("UI_NavSlideDetecter")
        .Base<engine::Behaviour>()
        .Field("enable", &UI_NavSlideDetecter::enable);
}

}  // namespace Game
