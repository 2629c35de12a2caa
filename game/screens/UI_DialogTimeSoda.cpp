/*
 * Runs an offer dialog with a claim button and a decline button. Waking finds the parts and wires
 * the decline button once, while each show writes the texts again, lights the shine and rewires
 * the claim button. Both buttons end in the same static leave call, which goes through the view
 * controller.
 */
#include "game/screens/UI_DialogTimeSoda.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/screens/ScreenParts.h"
#include "game/services/VIPManager.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace Game {

void UI_DialogTimeSoda::FindParts() {
    auto* root = gameObject();
    FindPart(root, "Panel/OK", btnOK);
    FindPart(root, "Panel/NO", btnNO);
    FindPart(root, "Panel/Desc", desText);
    FindPart(root, "Panel/Time", timeText);
    FindPart(root, "Panel/OK/Label", btnOKText);
    FindPart(root, "Panel/OK/Shine", shineTargetRenderer);
}

void UI_DialogTimeSoda::Leave() {
    // Without a controller the call does nothing; being static, it needs no live dialog.
    if (auto* c = Controller()) c->LeaveOverlayViewPage(kPage, kLeaveTime);
}

void UI_DialogTimeSoda::Awake() {
    ViewElementLifeCycle::Awake();
    FindParts();
    if (auto* no = btnNO.Get()) {
        no->onClick().AddListener([] {
            AnalyticsManager::LogCustomEvent("Soda_Rush", {{"Ads_Type", std::string("cancel")}});
            Leave();
        });
    }
}

void UI_DialogTimeSoda::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    using engine::LocalizationManager;
    if (auto* d = desText.Get())
        d->SetText(LocalizationManager::GetTranslation("LimitDoubleDes_new"));
    if (auto* label = btnOKText.Get()) label->SetText(LocalizationManager::GetTranslation("Claim"));
    if (auto* time = timeText.Get()) time->gameObject()->SetActive(false);
    SetShine(true);
    if (auto* ok = btnOK.Get()) {
        // This runs at every show, so without the clearing a second show would make one press
        // claim twice.
        ok->onClick().RemoveAllListeners();
        engine::Handle<UI_DialogTimeSoda> self(this);
        ok->onClick().AddListener([self] {
            if (auto* me = self.Get()) me->OnAdClick();
        });
        // The close is a listener of its own, so it does not depend on whether OnAdClick started a
        // double.
        ok->onClick().AddListener([] { Leave(); });
    }
    if (auto* no = btnNO.Get()) {
        // The decline button's own view element is shown by hand, when it has one.
        if (auto* e = no->gameObject()->GetComponent<ViewSystem::ViewElement>()) e->OnShow(true);
    }
}

void UI_DialogTimeSoda::OnAdClick() {
    // Availability is asked at the press, not at the show, because it may change while the dialog
    // is open.
    if (VIPManager::IsFreeCoinDoubleAvailable())
        VIPManager::StartFreeDouble(transform()->position());
}

void UI_DialogTimeSoda::SetShine(bool isShine) {
    if (auto* shine = shineTargetRenderer.Get())
        shine->SetColor(isShine ? shineMaterial : engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
}

}  // namespace Game
