/*
 * Borrows the one navigation bar while this element is shown and puts it back on leaving. Take
 * records the bar's parent, sibling index, rectangle and shown state before it stretches the bar
 * over this element; GiveBack restores that record. A set m_bar marks a running loan, which both
 * methods go by.
 */
#include "game/screens/UI_NavigationBarSlot.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/UI_NavigationBar.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace Game {

using ViewSystem::ViewController;

void UI_NavigationBarSlot::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    Take();
}

void UI_NavigationBarSlot::OnBeforeLeave() {
    ViewElementLifeCycle::OnBeforeLeave();
    GiveBack();
}

void UI_NavigationBarSlot::Take() {
    // A second show without a leave must not record again: it would save this slot as the parent
    // and the stretched rectangle as the original.
    if (m_bar.Get()) return;
    auto* controller = ViewController::Instance.Get();
    auto* bar = controller && controller->IsReady()
                    ? controller->GetInjectionInstance<UI_NavigationBar>()
                    : nullptr;
    auto* go = bar ? bar->gameObject() : nullptr;
    auto* rect = go ? engine::RectTransform::Of(go) : nullptr;
    auto* element = go ? go->GetComponent<ViewSystem::ViewElement>() : nullptr;
    if (!rect || !element) return;
    m_bar.Reset(bar);
    m_parent.Reset(go->transform()->parent());
    m_sibling = go->transform()->GetSiblingIndex();
    // Read before the move, because activeInHierarchy depends on the parents.
    m_wasShown = go->activeInHierarchy() && element->IsShowed();
    m_anchorMin = rect->anchorMin();
    m_anchorMax = rect->anchorMax();
    m_pivot = rect->pivot();
    m_sizeDelta = rect->sizeDelta();
    m_anchoredPosition = rect->anchoredPosition3D();
    m_scale = rect->localScale();
    rect->SetParent(transform(), false);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition3D({0, 0, 0});
    rect->SetLocalScale({1, 1, 1});
    if (!m_wasShown) element->OnShow();
}

void UI_NavigationBarSlot::GiveBack() {
    auto* bar = m_bar.Get();
    // Cleared before the checks, so the loan ends even if the bar was destroyed or moved
    // elsewhere.
    m_bar.Reset(nullptr);
    auto* go = bar ? bar->gameObject() : nullptr;
    auto* rect = go ? engine::RectTransform::Of(go) : nullptr;
    // A bar that a page change has placed elsewhere meanwhile stays where the page put it.
    if (!rect || go->transform()->parent() != transform()) return;
    rect->SetParent(m_parent.Get(), false);
    // The sibling index counts within the parent, so it can only be restored after SetParent.
    go->transform()->SetSiblingIndex(m_sibling);
    rect->SetAnchorMin(m_anchorMin);
    rect->SetAnchorMax(m_anchorMax);
    rect->SetPivot(m_pivot);
    rect->SetSizeDelta(m_sizeDelta);
    rect->SetAnchoredPosition3D(m_anchoredPosition);
    rect->SetLocalScale(m_scale);
    // Undoes the OnShow from Take; a bar that was already up stays shown.
    if (!m_wasShown) {
        if (auto* element = go->GetComponent<ViewSystem::ViewElement>())
            element->OnLeave(true, true);
    }
}

}  // namespace Game
