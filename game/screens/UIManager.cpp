/*
 * Turns button clicks into overlay, full page or navigation bar changes through the page
 * controller; these page requests do nothing while there is no controller. Start launches a
 * routine that waits for the controller and then listens to page changes, and ShowTutorialOverlay
 * uses each change to close and open the one-time overlays. Which overlays were shown is kept in
 * the preference store, not in this component.
 */
#include "game/screens/UIManager.h"

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Routine.h"
#include "game/audio/AudioController.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UI_NavigationBar.h"
#include "game/stage/SceneObjectStateManager.h"
#include "viewsystem/ViewController.h"

namespace Game {

using ViewSystem::ViewController;

void UIManager::Init() {
    engine::Log::Info("ApplicationLifyCycle Init");
    // The pages follow the player's level from its first calculation on.
    ScreenServices::Current().ConnectPlayerSystem();
}

void UIManager::OnEnterLobby() {
    if (sceneObjectStateManager) sceneObjectStateManager->UpdateSceneObjectState();
    engine::Log::Info("ApplicationLifyCycle OnApplicationBeforeGamePlay");
}

void UIManager::PlayTransition() {
    if (audioController && transitionSound)
        audioController->PlaySFX(transitionSound, AudioController::AudioOutput::Sfx);
}

// The wait runs even when no sound can be played, so the length of the transition does not depend
// on the audio set-up.
std::shared_ptr<engine::Routine> UIManager::PlayTransition(float wait) {
    return StartCoroutine(WaitRoutine(this, wait));
}

// self is read only before the wait; nothing after it touches the component.
engine::Block UIManager::WaitRoutine(UIManager* self, float wait) {
    self->PlayTransition();
    co_yield std::make_shared<engine::WaitForSeconds>(wait);
}

// A key that was never written reads as 0, so a new overlay name counts as not shown without any
// set-up.
bool UIManager::GetIsTutorialShowed(const std::string& pageName) {
    return engine::PreferenceStore::Default()->GetInt(PP_IsTutorialShowed + pageName, 0) == 1;
}

void UIManager::SetIsTutorialShowed(const std::string& pageName) {
    engine::PreferenceStore::Default()->SetInt(PP_IsTutorialShowed + pageName, 1);
}

void UIManager::Start() {
    bool allShown = true;
    for (const auto& page : tutorial_UI_OverlayPageNames)
        allShown = allShown && GetIsTutorialShowed(page);
    // With all overlays already shown there is nothing left to open, so neither the routine nor
    // the listener is made. An empty list ends here too.
    if (allShown) return;
    StartCoroutine(TutorialSetupRoutine(engine::Handle<UIManager>(this)));
}

// The controller clears its static page events when it wakes, so the subscription waits for it.
engine::Block UIManager::TutorialSetupRoutine(engine::Handle<UIManager> self) {
    while (!ViewController::Instance.Get()) co_yield nullptr;
    // Resolved only after the wait, since the component may be gone by then. The flag keeps a
    // second listener from being added, which would handle each page change twice.
    auto* me = self.Get();
    if (!me || me->m_tutorialSubscribed) co_return;
    me->m_tutorialSubscribed = true;
    // The page events are never unsubscribed; the handle makes a destroyed coordinator's
    // listener do nothing.
    ViewSystem::ViewControllerBase::OnViewPageChange.AddListener(
        [self](ViewSystem::ViewControllerBase*,
               const ViewSystem::ViewControllerBase::ViewPageEventArgs& e) {
            // A change without a current page is passed on as an empty name, so tutorial overlays
            // that are still up are closed then as well.
            if (auto* m = self.Get())
                m->ShowTutorialOverlay(e.currentViewPage ? e.currentViewPage->name : "");
        });
}

// With the default pair, the first arrival on kSkin shows kTutorialSkin and stores 1; the next
// page change closes it, and later arrivals on kSkin open nothing.
void UIManager::ShowTutorialOverlay(const std::string& current) {
    auto* c = Controller();
    if (!c) return;
    for (size_t i = 0; i < tutorial_UI_OverlayPageNames.size(); ++i) {
        const auto& name = tutorial_UI_OverlayPageNames[i];
        if (c->IsOverPageLive(name, false)) c->LeaveOverlayViewPage(name, 0.4f);
        // The size check must come first because the two lists may differ in length: with two
        // overlays and one trigger, entry 1 can be closed here but not opened, and reading its
        // trigger would run past the end.
        if (i < tutorial_UI_TriggerPage.size() && !GetIsTutorialShowed(name) &&
            current == tutorial_UI_TriggerPage[i]) {
            c->ShowOverlayViewPage(name);
            // Stored on showing rather than on closing, so the overlay counts as seen even if the
            // player never closes it.
            SetIsTutorialShowed(name);
        }
    }
}

void UIManager::ShowOverlay(const std::string& page) {
    if (auto* c = Controller()) c->ShowOverlayViewPage(page);
}

void UIManager::LeaveOverlay(const std::string& page) {
    if (auto* c = Controller()) c->LeaveOverlayViewPage(page, 0.4f);
}

void UIManager::ShowFullPage(const std::string& page) {
    if (auto* c = Controller()) c->ChangePage(page);
}

void UIManager::GoToNavigationPage(const std::string& page) {
    auto* c = Controller();
    if (!c) return;
    if (auto* bar = c->GetInjectionInstance<UI_NavigationBar>()) {
        // The bar carries out the change itself; the return keeps a second, direct change from
        // following it.
        bar->GoToPage(page);
        return;
    }
    c->ChangePage(page);
}

void UIManager::OnGameQuitClick(engine::Component*) {
    if (mainGamePlaydata) mainGamePlaydata->QuitGameToResult();
}
void UIManager::OnGameResultClick(engine::Component*) {}
void UIManager::OnSkinClick(engine::Component*) {
    GoToNavigationPage(PageNames::kSkin);
}
void UIManager::OnSettingClick(engine::Component*) {
    ShowOverlay(PageNames::kSettingWindow);
}
void UIManager::OnSettingBackClick(engine::Component*) {
    LeaveOverlay(PageNames::kSettingWindow);
}
void UIManager::OnPackListBackClick(engine::Component*) {
    LeaveOverlay(PageNames::kPackList);
}
void UIManager::OnTutorialNoteHitBackClick(engine::Component*) {
    LeaveOverlay(PageNames::kTutorialNoteHit);
}
void UIManager::OnTutorialNotePathBackClick(engine::Component*) {
    LeaveOverlay(PageNames::kTutorialNotePath);
}
void UIManager::OnTutorialNoteTapBackClick(engine::Component*) {
    LeaveOverlay(PageNames::kTutorialNoteTap);
}
void UIManager::OnWorkshopClick(engine::Component*) {
    ShowFullPage(PageNames::kWorkshop);
}
void UIManager::OnBackClick(engine::Component*) {
    ShowFullPage(PageNames::kSongListFull);
}
void UIManager::OnCreditBackClick(engine::Component*) {
    LeaveOverlay(PageNames::kCredit);
}
void UIManager::OnGetRewardBtnClick(engine::Component*) {}
void UIManager::OnShareBackClick(engine::Component*) {
    LeaveOverlay(PageNames::kShare);
}
void UIManager::OnLoadingCancelClick(engine::Component*) {
    LeaveOverlay(PageNames::kLoading);
}
void UIManager::OnSongPackListOverlayCloseClick(engine::Component*) {
    LeaveOverlay(PageNames::kSongListOverlay);
}
void UIManager::OnSelectMusicSourceOverlayBackClick(engine::Component*) {
    LeaveOverlay(PageNames::kSelectMusicSource);
}
void UIManager::OnLuckyDrawInfoCloseClick(engine::Component*) {
    LeaveOverlay(PageNames::kLuckyDrawInfo);
}

}  // namespace Game
