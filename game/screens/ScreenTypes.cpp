/*
 * Enters the screens' classes, fields and handler methods in the type registry, so that data can
 * refer to them by string. One function does it all: the view system and utility types first, then
 * the classes listed here, then one call for each screen group's own registration function.
 * UIManager carries most of the weight, with injected systems as fields and the click handlers as
 * methods. The names are keys shared with data outside the C++ code, so changing a string breaks
 * whatever refers to it, even though the code still compiles.
 */
#include "game/screens/ScreenTypes.h"

#include "engine/TypeRegistry.h"
#include "game/audio/AudioController.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/BackButtonController.h"
#include "game/screens/BackButtonRegister.h"
#include "game/screens/GiftScreenTypes.h"
#include "game/screens/HomeScreenTypes.h"
#include "game/screens/LuckyDrawScreenTypes.h"
#include "game/screens/NavScreenTypes.h"
#include "game/screens/PackScreenTypes.h"
#include "game/screens/ResultScreenTypes.h"
#include "game/screens/RewardScreenTypes.h"
#include "game/screens/SettingScreenTypes.h"
#include "game/screens/SkinScreenTypes.h"
#include "game/screens/SongScreenTypes.h"
#include "game/screens/StoreScreenTypes.h"
#include "game/screens/UIManager.h"
#include "game/screens/UI_ComboText.h"
#include "game/screens/UI_ContinuePage.h"
#include "game/screens/UI_ContinuePage_Tut.h"
#include "game/screens/UI_GameplayScore.h"
#include "game/screens/UI_GameplaySongInfo.h"
#include "game/screens/UI_Heart.h"
#include "game/screens/UI_Loading.h"
#include "game/screens/UI_MessageBox.h"
#include "game/screens/UI_MessageBubble.h"
#include "game/screens/UI_MusicTimeline.h"
#include "game/screens/WorkshopScreenTypes.h"
#include "game/services/GifManager.h"
#include "game/stage/SceneObjectStateManager.h"
#include "gamesystem/InjectAttribute.h"
#include "utility/UtilityTypes.h"
#include "viewsystem/ViewSystemEventAttribute.h"
#include "viewsystem/ViewSystemTypes.h"

namespace Game {

void RegisterScreenTypes(engine::TypeRegistry& registry) {
    using QuillbeamGames::GameSystem::ComponentLifeCycle;
    using QuillbeamGames::GameSystem::InjectAttribute;
    // The framework's types go in ahead of the screens, many of which name ViewElementLifeCycle as
    // their base.
    ViewSystem::RegisterViewSystemTypes(registry);
    // The pages' templates name the utility layer's components (the HUD's animated labels).
    QuillbeamGames::RegisterUtilityTypes(registry);
    // Makes a new list holding a new attribute object at each call, so no two methods share one.
    // The attribute marks a method as an event handler for the view system.
    auto handler = [] {
        return engine::AttributeList{std::make_shared<ViewSystem::ViewSystemEventAttribute>()};
    };
    // The base given here must match the class's real C++ base. Plain components in this list use
    // engine::Behaviour, and those that take part in the view elements' life cycle use
    // ViewElementLifeCycle.
    registry.Class<BackButtonController>("BackButtonController").Base<engine::Behaviour>();
    // The key is "register", but the member needs the trailing underscore because register is a
    // reserved word in C++. Data must use the key without it.
    registry.Class<BackButtonRegister>("BackButtonRegister")
        .Base<ViewSystem::ViewElementLifeCycle>()
        .Field("register", &BackButtonRegister::register_);
    registry.Class<UI_GameplayScore>("UI_GameplayScore").Base<engine::Behaviour>();
    registry.Class<UI_GameplaySongInfo>("UI_GameplaySongInfo")
        .Base<ViewSystem::ViewElementLifeCycle>();
    // The cached count is exposed as a field, so a template can give it a starting value.
    registry.Class<UI_Heart>("UI_Heart")
        .Base<engine::Behaviour>()
        .Field("heartCountCache", &UI_Heart::heartCountCache);
    // A class listed without fields can still be named as a component, but the registry offers
    // none of its members to templates.
    registry.Class<UI_MusicTimeline>("UI_MusicTimeline").Base<ViewSystem::ViewElementLifeCycle>();
    registry.Class<UI_ComboText>("UI_ComboText").Base<engine::Behaviour>();
    registry.Class<UI_ContinuePage>("UI_ContinuePage").Base<ViewSystem::ViewElementLifeCycle>();
    registry.Class<UI_ContinuePage_Tut>("UI_ContinuePage_Tut")
        .Base<ViewSystem::ViewElementLifeCycle>();
    registry.Class<UI_Loading>("UI_Loading").Base<ViewSystem::ViewElementLifeCycle>();
    registry.Class<UI_LoadingBG>("UI_LoadingBG").Base<ViewSystem::ViewElementLifeCycle>();
    registry.Class<UI_MessageBubble>("UI_MessageBubble").Base<ViewSystem::ViewElementLifeCycle>();
    registry.Class<UI_MessageBox>("UI_MessageBox").Base<ViewSystem::ViewElementLifeCycle>();
    // Fields with InjectAttribute are marked to be supplied by injection; the two tutorial
    // page-name fields have no such mark and take their values from data. Each method here is
    // registered with handler(), and a new click handler needs the same argument to carry the
    // event mark. Keys repeat the member names letter for letter, including the small d in
    // "mainGamePlaydata".
    registry.Class<UIManager>("UIManager")
        .Base<ComponentLifeCycle>()
        .Field("audioController", &UIManager::audioController, engine::Access::Public,
               {InjectAttribute::Make()})
        .Field("mainGamePlaydata", &UIManager::mainGamePlaydata, engine::Access::Public,
               {InjectAttribute::Make()})
        .Field("sceneObjectStateManager", &UIManager::sceneObjectStateManager,
               engine::Access::Public, {InjectAttribute::Make()})
        .Field("gifManager", &UIManager::gifManager, engine::Access::Public,
               {InjectAttribute::Make()})
        .Method("OnShareClick", &UIManager::OnShareClick, handler())
        .Field("tutorial_UI_OverlayPageNames", &UIManager::tutorial_UI_OverlayPageNames)
        .Field("tutorial_UI_TriggerPage", &UIManager::tutorial_UI_TriggerPage)
        .Method("OnGameQuitClick", &UIManager::OnGameQuitClick, handler())
        .Method("OnGameResultClick", &UIManager::OnGameResultClick, handler())
        .Method("OnSkinClick", &UIManager::OnSkinClick, handler())
        .Method("OnSettingClick", &UIManager::OnSettingClick, handler())
        .Method("OnSettingBackClick", &UIManager::OnSettingBackClick, handler())
        .Method("OnPackListBackClick", &UIManager::OnPackListBackClick, handler())
        .Method("OnTutorialNoteHitBackClick", &UIManager::OnTutorialNoteHitBackClick, handler())
        .Method("OnTutorialNotePathBackClick", &UIManager::OnTutorialNotePathBackClick, handler())
        .Method("OnTutorialNoteTapBackClick", &UIManager::OnTutorialNoteTapBackClick, handler())
        .Method("OnWorkshopClick", &UIManager::OnWorkshopClick, handler())
        .Method("OnBackClick", &UIManager::OnBackClick, handler())
        .Method("OnCreditBackClick", &UIManager::OnCreditBackClick, handler())
        .Method("OnGetRewardBtnClick", &UIManager::OnGetRewardBtnClick, handler())
        .Method("OnShareBackClick", &UIManager::OnShareBackClick, handler())
        .Method("OnLoadingCancelClick", &UIManager::OnLoadingCancelClick, handler())
        .Method("OnSongPackListOverlayCloseClick", &UIManager::OnSongPackListOverlayCloseClick,
                handler())
        .Method("OnSelectMusicSourceOverlayBackClick",
                &UIManager::OnSelectMusicSourceOverlayBackClick, handler())
        .Method("OnLuckyDrawInfoCloseClick", &UIManager::OnLuckyDrawInfoCloseClick, handler())
        .Method("OnLeaderBoard", &UIManager::OnLeaderBoard, handler())
        .Method("OnGachaSkinClick", &UIManager::OnGachaSkinClick, handler());
    // Each group keeps its class list in its own source, so a new component belongs in its group's
    // function. A new group needs its header included above and a call here, or its types stay
    // unknown to the registry.
    RegisterResultScreenTypes(registry);
    RegisterNavScreenTypes(registry);
    RegisterGiftScreenTypes(registry);
    // This call does more than add the song list: it also registers the ViewElementOverride value
    // type with its template converter, and the UI_Notify classes, whose kinds cover skins, the
    // store and the lucky draw as well. Removing it would affect screens outside the song group.
    RegisterSongScreenTypes(registry);
    RegisterRewardScreenTypes(registry);
    RegisterHomeScreenTypes(registry);
    RegisterPackScreenTypes(registry);
    RegisterStoreScreenTypes(registry);
    RegisterLuckyDrawScreenTypes(registry);
    RegisterSkinScreenTypes(registry);
    RegisterSettingScreenTypes(registry);
    RegisterWorkshopScreenTypes(registry);
}

}  // namespace Game
