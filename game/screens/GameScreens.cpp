/*
 * Assembles the screen layer in a scene and connects it to the game code through static hooks.
 * Build creates the event system, the view controller and the UI manager with the back-key
 * handler, then installs the run screens and fills the hooks for overlays, rewards, the lucky draw
 * and the song bar. Uninstall clears those same hooks, so a hook added to one needs its
 * counterpart in the other; it does not destroy the scene objects.
 */
#include "game/screens/GameScreens.h"

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/run/RunScreens.h"
#include "game/screens/BackButtonController.h"
#include "game/screens/ScreenLinks.h"
#include "game/screens/ScreenPictures.h"
#include "game/screens/UIManager.h"
#include "game/screens/UI_AISongBar.h"
#include "game/screens/UI_GetReward.h"
#include "game/screens/UI_LuckyDrawPage.h"
#include "game/screens/ViewRunScreens.h"
#include "game/services/AdFactory.h"
#include "game/songs/SongSaveDataManager.h"
#include "utility/singletons/RoutineManager.h"
#include "viewsystem/ViewController.h"

namespace Game {

namespace {
// Finishes at once, giving callers a valid routine to run when the screens are already gone.
engine::Block Nothing() {
    co_return;
}
}  // namespace

UIManager* GameScreens::Build(engine::Scene& scene,
                              std::shared_ptr<ViewSystem::ViewSystemSaveData> viewData) {
    // Checked before anything else, so a failed build leaves no objects and no hooks behind.
    if (!viewData) return nullptr;
    ScreenPictures::Load();
    auto* events = engine::GameObject::Create("EventSystem", &scene);
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<engine::StandaloneInputModule>();
    // The controller reads its data when it wakes, so the data is set while it is inactive.
    auto* controllerObject = engine::GameObject::Create("ViewController", &scene);
    controllerObject->SetActive(false);
    controllerObject->AddComponent<ViewSystem::ViewController>()->viewSystemSaveData =
        std::move(viewData);
    controllerObject->SetActive(true);
    auto* managerObject = engine::GameObject::Create("UIManager", &scene);
    auto* manager = managerObject->AddComponent<UIManager>();
    managerObject->AddComponent<BackButtonController>();

    auto screens = std::make_shared<ViewRunScreens>(engine::Handle<UIManager>(manager));
    IRunScreens::Install(screens);
    // The static hooks hold the screens weakly, so they do not keep them alive after the installed
    // reference is dropped; a late call then finds nothing and does no work.
    std::weak_ptr<ViewRunScreens> weak = screens;
    SongSaveDataManager::ShowOverlayPage = [weak](const std::string& page) -> engine::Block {
        auto s = weak.lock();
        return s ? s->ShowOverlayPage(page, false) : Nothing();
    };
    SongSaveDataManager::LeaveOverlayPage = [weak](const std::string& page) {
        auto s = weak.lock();
        auto* host = QuillbeamGames::RoutineManager::Instance();
        // This hook returns nothing to wait on, so the leave routine is started on the shared
        // routine host instead of being handed to the caller.
        if (s && host) host->StartCoroutine(s->LeaveOverlayPage(page, 0.4f));
    };
    RuntimePackData::ShowRewardOverlay = UI_GetReward::ShowPackPrizes;
    ScreenLinks::openLuckyDraw = &UI_LuckyDrawPage::Open;
    // The bar is looked up at each call, not stored now, because the controller may not be ready
    // yet; until then the caller gets null.
    SongSaveDataManager::FindCustomSongBar = []() -> ICustomSongBar* {
        auto* c = ViewSystem::ViewController::Instance.Get();
        return c && c->IsReady() ? c->GetInjectionInstance<UI_AISongBar>() : nullptr;
    };
    return manager;
}

void GameScreens::Uninstall() {
    IRunScreens::Install(nullptr);
    SongSaveDataManager::ShowOverlayPage = nullptr;
    SongSaveDataManager::LeaveOverlayPage = nullptr;
    RuntimePackData::ShowRewardOverlay = nullptr;
    ScreenLinks::openLuckyDraw = nullptr;
    SongSaveDataManager::FindCustomSongBar = nullptr;
}

}  // namespace Game
