#include "game/screens/BackButtonController.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Selectable.h"
#include "game/GameTerms.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_MessageBox.h"
#include "viewsystem/ViewController.h"

namespace Game {

namespace {
bool OverlayLive(ViewSystem::ViewController& c, const char* page) {
    return c.IsViewPageExsit(page) && c.IsOverPageLive(page, false);
}
}  // namespace

bool BackButtonController::BackKeyDown() {
    return engine::Input::GetKeyDown(engine::KeyCode::Escape);
}

void BackButtonController::QuitApplication() {
    // The click that answers the exit question runs inside a frame: the application ends once
    // that frame has run to its end, so the box's leave and the button's other listeners finish.
    engine::Application::Quit();
}

void BackButtonController::RegisterBackButton(engine::Button* button) {
    if (!button) return;
    // A replayed show registers its button again: it moves to the top instead of standing in
    // the stack twice (one leave would then leave a hidden button on top).
    UnRegisterBackButton(button);
    currentBtns.emplace_back(button);
}

void BackButtonController::UnRegisterBackButton(engine::Button* button) {
    auto it = std::find_if(currentBtns.begin(), currentBtns.end(),
                           [button](const auto& h) { return h.Get() == button; });
    if (it != currentBtns.end()) currentBtns.erase(it);
}

void BackButtonController::ClickBtn() {
    currentBtn = currentBtns.empty() ? engine::Handle<engine::Button>() : currentBtns.back();
    if (auto* b = currentBtn.Get()) b->Press();
}

void BackButtonController::Update() {
    if (!BackKeyDown()) return;
    auto* c = Controller();
    if (!c || c->IsPageTransition() || OverlayLive(*c, PageNames::kContinue)) return;
    // Buttons destroyed without their element's leave go first, so the key reaches the newest
    // live one.
    std::erase_if(currentBtns, [](const auto& h) { return h.Get() == nullptr; });
    if (!currentBtns.empty()) {
        ClickBtn();
    } else if (OverlayLive(*c, UI_MessageBox::kPage)) {
        UI_MessageBox::Close();
    } else {
        ShowExitQuestion();
    }
}

void BackButtonController::ShowExitQuestion() {
    using L = engine::LocalizationManager;
    UI_MessageBox::BtnWrapper confirm;
    confirm.text = L::GetTranslation(GameTerms::kConfirm);
    confirm.OnClick = [] { QuitApplication(); };
    confirm.color = UI_MessageBox::BtnColor::Pink;
    UI_MessageBox::BtnWrapper cancel;
    cancel.text = L::GetTranslation(GameTerms::kCancel);
    cancel.color = UI_MessageBox::BtnColor::Green;
    UI_MessageBox::Show(L::GetTranslation(GameTerms::kInfo),
                        L::GetTranslation(GameTerms::kQuitAppCheckMsg), {confirm, cancel});
}

}  // namespace Game
