#include "game/screens/ViewRunScreens.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/localization/LocalizationManager.h"
#include "game/GameTerms.h"
#include "game/PageNames.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UIManager.h"
#include "game/screens/UI_ComboText.h"
#include "game/screens/UI_MessageBox.h"
#include "game/screens/UI_ResultInfo.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace Game {

using ViewSystem::ViewController;

namespace {

// Runs until the routine has ended (at once for none).
engine::Block Await(std::shared_ptr<engine::Routine> routine) {
    while (routine && !routine->IsDone()) co_yield nullptr;
}

engine::Block FullPage(std::string page) {
    auto* c = Controller();
    if (!c) co_return;
    // A change under way finishes first, as a page change the run asks for must not be lost.
    co_yield Await(c->ChangePage(page, nullptr, nullptr, nullptr, true));
}

engine::Block ShowOverlay(std::string page, bool replay) {
    auto* c = Controller();
    if (!c) co_return;
    co_yield Await(c->ShowOverlayViewPage(page, replay));
}

engine::Block LeaveOverlay(std::string page, float tweenTime) {
    auto* c = Controller();
    // The run leaves some overlays on every resume whether it showed them or not: an overlay
    // that is not up has nothing to leave.
    if (!c || !c->IsViewPageExsit(page) || !c->IsOverPageLive(page, true)) co_return;
    co_yield Await(c->LeaveOverlayViewPage(page, tweenTime, nullptr, false, false, false, true));
}

engine::Block Transition(engine::Handle<UIManager> manager, float seconds) {
    auto* m = manager.Get();
    if (!m) co_return;
    co_yield Await(m->PlayTransition(seconds));
}

// The first-death explanation: no title, the heart text, the picture, one PinkYellow "Confirm"
// that closes the box. Ends when it is confirmed, or when the box has gone without a
// confirmation.
engine::Block FirstDeathBox(std::string picture) {
    auto confirmed = std::make_shared<bool>(false);
    UI_MessageBox::BtnWrapper confirm;
    confirm.text = engine::LocalizationManager::GetTranslation(GameTerms::kConfirm);
    confirm.OnClick = [confirmed] { *confirmed = true; };
    confirm.color = UI_MessageBox::BtnColor::PinkYellow;
    if (!UI_MessageBox::Show("",
                             engine::LocalizationManager::GetTranslation(GameTerms::kTutorialHeart),
                             {confirm}, picture))
        co_return;
    while (!*confirmed) {
        co_yield nullptr;
        auto* c = Controller();
        if (!c || (!*confirmed && !c->IsOverPageLive(UI_MessageBox::kPage, true))) co_return;
    }
}

}  // namespace

engine::Block ViewRunScreens::ShowFullPage(const std::string& page) {
    return FullPage(page);
}

engine::Block ViewRunScreens::ShowOverlayPage(const std::string& page, bool replayWhileSamePage) {
    return ShowOverlay(page, replayWhileSamePage);
}

engine::Block ViewRunScreens::LeaveOverlayPage(const std::string& page, float tweenTime) {
    return LeaveOverlay(page, tweenTime);
}

bool ViewRunScreens::IsOverlayPageLive(const std::string& page) {
    auto* c = Controller();
    return c && c->IsViewPageExsit(page) && c->IsOverPageLive(page, false);
}

engine::Block ViewRunScreens::PlayTransition(float seconds) {
    return Transition(m_manager, seconds);
}

engine::Block ViewRunScreens::ShowFirstDeathBox(const std::string& picture) {
    return FirstDeathBox(picture);
}

void ViewRunScreens::TryResultDouble() {
    auto* c = Controller();
    auto* page = c ? c->GetInjectionInstance<UI_ResultInfo>() : nullptr;
    if (page && page->IsDoubleAvailable && !page->IsDoubled()) page->DoDoubleReward();
}

void ViewRunScreens::GoToNavigationPage(const std::string& page) {
    UIManager::GoToNavigationPage(page);
}

UI_ComboText* ViewRunScreens::ComboText() {
    if (auto* cached = m_comboText.Get()) return cached;
    auto* c = Controller();
    auto* element = c ? c->GetViewPageElementByName(PageNames::kPlay, "Play") : nullptr;
    auto* combo =
        element ? element->gameObject()->GetComponentInChildren<UI_ComboText>(true) : nullptr;
    m_comboText.Reset(combo);
    return combo;
}

void ViewRunScreens::SetComboText(const std::string& text) {
    if (auto* combo = ComboText()) combo->SetText(text);
}

void ViewRunScreens::SetAndPlayParticleTier(int tier) {
    if (auto* combo = ComboText()) combo->SetAndPlayParticleTier(tier);
}

void ViewRunScreens::StopComboParticles() {
    if (auto* combo = ComboText()) combo->StopParticles();
}

}  // namespace Game
