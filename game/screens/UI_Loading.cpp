/*
 * Shows the loading overlay's leave button only after a delay, and lets a press on it close the
 * overlay if the view controller is ready. Each show restarts the wait, so at most one is pending.
 */
#include "game/screens/UI_Loading.h"

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "utility/singletons/Yielders.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace Game {

void UI_Loading::Awake() {
    if (auto* close = gameObject()->Find("Close")) {
        leaveBtn.Reset(close->GetComponent<engine::Button>());
        leaveBtnViewElement.Reset(close->GetComponent<ViewSystem::ViewElement>());
    }
    if (auto* b = leaveBtn.Get()) {
        b->onClick().AddListener([] {
            auto* c = ViewSystem::ViewController::Instance.Get();
            if (c && c->IsReady()) c->LeaveOverlayViewPage(kPage, 0.4f);
        });
    }
    ViewElementLifeCycle::Awake();
}

void UI_Loading::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    // A wait left from an earlier show would reveal the button too early in this one.
    if (m_wait) StopCoroutine(m_wait);
    m_wait = StartCoroutine(ShowLeaveButtonLater(engine::Handle<UI_Loading>(this)));
}

engine::Block UI_Loading::ShowLeaveButtonLater(engine::Handle<UI_Loading> self) {
    co_yield QuillbeamGames::Yielders::GetSecondsWait(kLeaveButtonDelay);
    auto* me = self.Get();
    if (!me) co_return;
    // Cleared so that the next show has no finished routine to stop.
    me->m_wait = nullptr;
    if (auto* ve = me->leaveBtnViewElement.Get()) ve->OnShow(true);
}

}  // namespace Game
