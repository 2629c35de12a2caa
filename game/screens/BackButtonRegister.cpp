/*
 * Ties a button's place in the back-key stack to its view element's show, leave and destruction,
 * using one cached component lookup.
 */
#include "game/screens/BackButtonRegister.h"

#include "engine/ui/Selectable.h"
#include "game/screens/BackButtonController.h"

namespace Game {

engine::Button* BackButtonRegister::Button() {
    // A failed lookup is remembered as well, so a button added after the first call is not found.
    if (!m_looked) {
        m_looked = true;
        m_button.Reset(GetComponent<engine::Button>());
    }
    return m_button.Get();
}

void BackButtonRegister::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    if (register_) {
        if (auto* b = Button()) BackButtonController::Instance()->RegisterBackButton(b);
    }
}

void BackButtonRegister::OnStartLeave() {
    ViewElementLifeCycle::OnStartLeave();
    auto* controller = BackButtonController::ExistingInstance();
    // Runs whatever register_ says, so clearing the flag while shown cannot leave the button
    // registered.
    if (auto* b = Button(); b && controller) controller->UnRegisterBackButton(b);
}

void BackButtonRegister::OnDestroy() {
    auto* controller = BackButtonController::ExistingInstance();
    // Reads the cached handle directly: if no lookup ever ran, this component registered nothing.
    if (auto* b = m_button.Get(); b && controller) controller->UnRegisterBackButton(b);
    ViewElementLifeCycle::OnDestroy();
}

}  // namespace Game
