/*
 * Connects a click on the object's button to a page call on the ViewController instance; with no
 * instance the click does nothing.
 */
#include "viewsystem/SimplePageButtons.h"

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "viewsystem/ViewController.h"

namespace ViewSystem {

engine::Button* SimplePageButton::button() {
    if (!m_button) m_button.Reset(GetComponent<engine::Button>());
    return m_button.Get();
}

void SimplePageButton::Awake() {
    auto* b = button();
    // Without a button nothing is hooked up, though the page method can still be called directly.
    if (!b) return;
    engine::Handle<SimplePageButton> self(this);
    b->onClick().AddListener([self]() {
        // The listener holds a handle, not this, so a click after the component is gone does
        // nothing.
        if (auto* me = self.Get()) me->OnClick();
    });
}

void SimpleChangePageButton::ChangePage() {
    if (auto* c = ViewController::Instance.Get())
        c->ChangePage(pageName, nullptr, nullptr, nullptr, false, false, false, {});
}

void SimpleShowOverlayPageButton::OpenOverlayPage() {
    if (auto* c = ViewController::Instance.Get()) {
        c->ShowOverlayViewPage(pageName, false, nullptr, nullptr, nullptr, false, false, {});
    }
}

void SimpleLeaveOverlayPageButton::LeaveOverlayPage() {
    if (auto* c = ViewController::Instance.Get()) {
        c->LeaveOverlayViewPage(pageName, 0.4f, nullptr, false, false, false, false);
    }
}

}  // namespace ViewSystem
