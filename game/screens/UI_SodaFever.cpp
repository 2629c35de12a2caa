/*
 * Mirrors the coin-double state of VIPManager onto one child object: waking finds the child and
 * subscribes, and both the event and each show end in Refresh, which reads the state afresh.
 */
#include "game/screens/UI_SodaFever.h"

#include "engine/GameObject.h"
#include "game/screens/ScreenParts.h"
#include "game/services/VIPManager.h"

namespace Game {

void UI_SodaFever::show(bool value) {
    m_show = value;
    if (auto* r = root.Get()) r->SetActive(value);
}

void UI_SodaFever::Awake() {
    ViewElementLifeCycle::Awake();
    FindPart(gameObject(), kRootPath, root);
    engine::Handle<UI_SodaFever> self(this);
    m_doubleToken = VIPManager::OnDoAdLimitDouble.Add([self] {
        if (auto* me = self.Get()) me->Refresh();
    });
}

void UI_SodaFever::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    Refresh();
}

void UI_SodaFever::OnDestroy() {
    // Uses the token stored in Awake, so only this element's own listener goes.
    VIPManager::OnDoAdLimitDouble.Remove(m_doubleToken);
    ViewElementLifeCycle::OnDestroy();
}

void UI_SodaFever::Refresh() {
    show(VIPManager::IsCoinRequireDouble());
}

}  // namespace Game
