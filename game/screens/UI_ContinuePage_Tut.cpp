/*
 * Wires the tutorial's single button to an answer that is always to continue. Each show clears the
 * page's own flag, so the button works again the next time.
 */
#include "game/screens/UI_ContinuePage_Tut.h"

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/ScreenParts.h"

namespace Game {

void UI_ContinuePage_Tut::Awake() {
    FindPart(gameObject(), "ContinueBtn", continueButtn);
    engine::Handle<UI_ContinuePage_Tut> me(this);
    if (auto* b = continueButtn.Get()) {
        b->onClick().AddListener([me] {
            if (auto* page = me.Get()) page->OnContinue();
        });
    }
    ViewElementLifeCycle::Awake();
}

void UI_ContinuePage_Tut::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    m_answered = false;
}

void UI_ContinuePage_Tut::OnContinue() {
    if (m_answered) return;
    m_answered = true;
    // Written only while no result is waiting; one already there stands.
    if (!MainGamePlayData::isContinueResult.has_value()) MainGamePlayData::isContinueResult = true;
}

}  // namespace Game
