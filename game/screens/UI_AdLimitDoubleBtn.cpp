/*
 * Switches one button between a running countdown and an offer, according to what VIPManager
 * reports at the moment of each RefreshView. Waking finds the parts and subscribes to the click
 * and to the double event. Showing the button, that event, a click outside a running double and
 * the end of the countdown all lead to RefreshView, which drops the old timer before it decides
 * anything. While the timer runs, its ticks pass through UpdateTime into the label's text
 * parameter. The callbacks hold a handle and resolve it on each call, so one that arrives after
 * the button is gone does nothing.
 */
#include "game/screens/UI_AdLimitDoubleBtn.h"

#include <any>

#include "engine/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Selectable.h"
#include "game/PageNames.h"
#include "game/screens/ScreenParts.h"
#include "game/services/VIPManager.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace Game {

using QuillbeamGames::GlobalTimer;

namespace {

ViewSystem::ViewElementPropertyOverrideData Active(const char* path, bool active) {
    ViewSystem::ViewElementPropertyOverrideData d;
    d.targetTransformPath = path;
    d.targetComponentType = "GameObject";
    d.targetPropertyName = "m_IsActive";
    d.Value.SetValue(std::any(active));
    return d;
}

std::string Unit(const char* term) {
    return engine::LocalizationManager::GetTranslation(std::string("CloudSave/TimeFormat_") + term);
}

}  // namespace

// Each unit is cut down to its remainder within the next larger one: 90061 seconds give d 1, h 25
// % 24 = 1, m 1501 % 60 = 1 and s 1, shown as 1 day 1 hour. A zero second unit is still written,
// so 3600 reads as 1 hour 0 minutes. Negative input counts as 0.
std::string UI_AdLimitDoubleBtn::TimeText(int64_t timeLeft) {
    if (timeLeft < 0) timeLeft = 0;
    const int64_t d = timeLeft / 86400, h = timeLeft / 3600 % 24, m = timeLeft / 60 % 60,
                  s = timeLeft % 60;
    if (d > 0) return std::to_string(d) + Unit("Day") + " " + std::to_string(h) + Unit("Hour");
    if (h > 0) return std::to_string(h) + Unit("Hour") + " " + std::to_string(m) + Unit("Minute");
    if (m > 0) return std::to_string(m) + Unit("Minute") + " " + std::to_string(s) + Unit("Second");
    return std::to_string(s) + Unit("Second");
}

void UI_AdLimitDoubleBtn::FindParts() {
    auto* root = gameObject();
    if (!button.Get()) button.Reset(GetComponent<engine::Button>());
    if (!viewElement.Get()) viewElement.Reset(GetComponent<ViewSystem::ViewElement>());
    // Both handles look up the same "Label" object, one for its term and one for its parameters.
    FindPart(root, "Label", countTextLocalize);
    FindPart(root, "Label", countTextLocalizeParam);
    // Each set names both children, so applying one look also undoes the other.
    if (doubleingOverride.values.empty()) {
        doubleingOverride.Add(Active("Running", true));
        doubleingOverride.Add(Active("Offer", false));
    }
    if (freeDoubleOverride.values.empty()) {
        freeDoubleOverride.Add(Active("Running", false));
        freeDoubleOverride.Add(Active("Offer", true));
    }
}

void UI_AdLimitDoubleBtn::Awake() {
    ViewElementLifeCycle::Awake();
    FindParts();
    engine::Handle<UI_AdLimitDoubleBtn> self(this);
    if (auto* b = button.Get()) {
        b->onClick().AddListener([self] {
            if (auto* me = self.Get()) me->OnBtnClick();
        });
    }
    m_doubleToken = VIPManager::OnDoAdLimitDouble.Add([self] {
        if (auto* me = self.Get()) me->RefreshView();
    });
}

void UI_AdLimitDoubleBtn::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    RefreshView();
}

void UI_AdLimitDoubleBtn::OnDestroy() {
    // The event is reached through the class and not through an instance, so the token has to be
    // given back here or the listener would stay registered after this button.
    VIPManager::OnDoAdLimitDouble.Remove(m_doubleToken);
    if (doubleingTimer) doubleingTimer->Dispose();
    doubleingTimer = nullptr;
    ViewElementLifeCycle::OnDestroy();
}

void UI_AdLimitDoubleBtn::OnBtnClick() {
    if (VIPManager::IsCoinRequireDouble()) return;
    RefreshView();
    auto* c = Controller();
    if (c && !c->IsOverPageLive(PageNames::kTimeSoda, false))
        c->ShowOverlayViewPage(PageNames::kTimeSoda);
}

void UI_AdLimitDoubleBtn::RefreshView() {
    // Dropping the timer first means that every path below starts without one, including the early
    // return for a hidden button.
    if (doubleingTimer) doubleingTimer->Dispose();
    doubleingTimer = nullptr;
    auto* element = viewElement.Get();
    if (VIPManager::IsCoinRequireDouble()) {
        if (element) element->ApplyOverrides(doubleingOverride);
        if (auto* l = countTextLocalize.Get()) l->SetTerm(kRunningTerm);
        // The home and result pages' buttons share the timer id, and a registration renews
        // (disposes) the other's timer: only a shown button takes it. A hidden one counts from
        // its next show.
        if (!gameObject()->activeInHierarchy()) return;
        engine::Handle<UI_AdLimitDoubleBtn> self(this);
        doubleingTimer = GlobalTimer::RegisteTimer(
            kTimerId, VIPManager::NextDoubleRewardEffectTime(),
            [self](int left) {
                if (auto* me = self.Get()) me->UpdateTime(left);
            },
            [self] {
                // At the end of the period the state is asked for again, which is what moves the
                // button on from the countdown.
                if (auto* me = self.Get()) me->RefreshView();
            },
            true);
    } else if (VIPManager::IsFreeCoinDoubleAvailable()) {
        if (element) element->ApplyOverrides(freeDoubleOverride);
        if (auto* l = countTextLocalize.Get()) l->SetTerm(kOfferTerm);
    }
}

void UI_AdLimitDoubleBtn::UpdateTime(int timeLeft) {
    t = timeLeft;
    message = TimeText(timeLeft);
    if (auto* p = countTextLocalizeParam.Get()) p->SetParameterValue(kTimeParam, message);
}

}  // namespace Game
