/*
 * Turns a held pointer into page changes. Update starts a drag on a press outside the registered
 * detectors, measures it while held and, on release, moves the bar or puts the hint away;
 * LateUpdate draws the hint and the bar's slide from the same delta and lock. Direction is decided
 * once per drag in clampedDelta, which DragRatio and ChangePage read, so a drag locked vertical
 * counts as zero. ResetDrag ends a drag and switches UI input back on.
 */
#include "game/screens/UI_NavSlide.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "game/PageNames.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_NavSlideDetecter.h"
#include "game/screens/UI_NavSlideHint.h"
#include "game/screens/UI_NavigationBar.h"
#include "viewsystem/ViewController.h"

namespace Game {

namespace {

using ViewSystem::ViewController;

bool Approximately(float a, float b) {
    // Relative tolerance with a tiny absolute floor, so two exact zeros still compare equal under
    // the strict less-than.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                       std::numeric_limits<float>::min() * 8.0f);
}

float Length(const engine::Vector2& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace

float UI_NavSlide::OutCirc(float t) {
    // The max keeps a t outside 0 to 2 from putting a negative number under the root.
    return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
}

void UI_NavSlide::Awake() {
    Instance.Reset(this);
}

void UI_NavSlide::OnDestroy() {
    // Never leave the UI without input.
    SetUIInput(true);
    if (Instance.Get() == this) Instance.Reset();
}

float UI_NavSlide::startTransitionGap() const {
    // With the default fractions, a screen 1080 pixels high gives 0.05 * 607.5, about 30 pixels;
    // transitionGap gives 121.5.
    return _startTransitionGap * 0.5625f * static_cast<float>(engine::Screen::height());
}

float UI_NavSlide::transitionGap() const {
    return _transitionGap * 0.5625f * static_cast<float>(engine::Screen::height());
}

float UI_NavSlide::clampedDelta() {
    if (lockType == LockType::None) {
        const float length = Length(delta);
        if (length <= startTransitionGap()) return 0.0f;
        // At 20 degrees the limit is about 0.94: a drag of (100, 30) gives 0.96 and locks X, while
        // (100, 50) gives 0.89 and locks Y.
        if (std::cos(lockAngle) > std::fabs(delta.x) / length) {
            lockType = LockType::Y;
            return 0.0f;
        }
        lockType = LockType::X;
        return delta.x;
    }
    return lockType == LockType::X ? delta.x : 0.0f;
}

float UI_NavSlide::DragRatio() {
    const float start = startTransitionGap();
    const float change = transitionGap();
    // Equal gaps would divide by zero below.
    if (start == change) return 0.0f;
    const float d = clampedDelta();
    // With gaps of 30 and 120, a delta of -75 gives 45 / 90, so -0.5; from -120 on it stays at -1.
    const float r = std::clamp((std::fabs(d) - start) / (change - start), 0.0f, 1.0f);
    return std::clamp(d >= 0 ? r : -r, -1.0f, 1.0f);
}

void UI_NavSlide::RegisterDetecter(UI_NavSlideDetecter* detector) {
    if (!detector) return;
    for (auto& d : detecters) {
        if (d.Get() == detector) return;
    }
    detecters.emplace_back(detector);
}

void UI_NavSlide::UnRegisterDetecter(UI_NavSlideDetecter* detector) {
    std::erase_if(detecters, [detector](const auto& d) { return d.Get() == detector; });
}

UI_NavigationBar* UI_NavSlide::Bar() {
    if (auto* bar = m_bar.Get()) return bar;
    // Found once; the bar is made with the lobby's pages.
    auto* c = Controller();
    if (!c) return nullptr;
    m_bar.Reset(c->GetInjectionInstance<UI_NavigationBar>());
    return m_bar.Get();
}

bool UI_NavSlide::Active() {
    auto* bar = m_bar.Get() ? m_bar.Get() : Bar();
    return isNavItemSlideActive && bar && bar->gameObject()->activeInHierarchy();
}

void UI_NavSlide::SetUIInput(bool on) {
    if (on) {
        if (auto* es = m_inputOff.Get()) es->SetEnabled(true);
        m_inputOff.Reset();
        return;
    }
    // Keeps the event system already remembered: the repeated off calls of a drag must not replace
    // it with another.
    if (m_inputOff.Get()) return;
    if (auto* es = engine::EventSystem::current()) {
        es->SetEnabled(false);
        m_inputOff.Reset(es);
    }
}

void UI_NavSlide::ResetDrag() {
    if (auto* bar = m_bar.Get()) bar->previewAmount = 0.0f;
    isDraging = false;
    startPos = {0, 0};
    delta = {0, 0};
    // An overlay opened during a horizontal drag must still take taps.
    lockType = LockType::None;
    SetUIInput(true);
}

void UI_NavSlide::ChangePage() {
    auto* bar = Bar();
    if (!bar) return;
    // Needs the delta and lock of the finished drag, so this must run before ResetDrag clears
    // them.
    if (clampedDelta() > 0)
        bar->MoveToPerious();
    else
        bar->MoveToNext();
}

void UI_NavSlide::Update() {
    if (!Active()) return;
    auto* c = Controller();
    if (UI_NavigationBar::CheckIsInAvaliablePage() || !c || c->HasOverlayPageLive() ||
        c->IsOverPageLive(PageNames::kLoading, false) || !allowDrag) {
        // A drag cut short by an overlay (a press that opened one, say) leaves no hint behind.
        if (isDraging) {
            if (auto* hint = UI_NavSlideHint::ExistingInstance()) hint->TweenBack();
        }
        ResetDrag();
        return;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        std::erase_if(detecters, [](const auto& d) { return d.Get() == nullptr; });
        for (auto& d : detecters) {
            auto* detector = d.Get();
            if (!detector) continue;
            detector->Refresh();
            // Leaves isDraging false, so the rest of this press is ignored by the swipe.
            if (detector->isInside) return;
        }
        isDraging = true;
        lockType = LockType::None;
        startPos = engine::Input::mousePosition();
        delta = {0, 0};
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        if (isDraging) {
            delta = engine::Input::mousePosition() - startPos;
            // This call may itself fix the lock, when a quick flick first passes the start gap on
            // its release frame.
            const float d = clampedDelta();
            if (std::fabs(d) > transitionGap()) {
                ChangePage();
            } else if (!Approximately(std::fabs(d), 0.0f)) {
                if (auto* hint = UI_NavSlideHint::ExistingInstance()) hint->TweenBack();
            } else if (auto* hint = UI_NavSlideHint::ExistingInstance()) {
                // A still press showed the hint at rest: nothing to spring back, but not left up.
                hint->Hide();
            }
        }
        ResetDrag();
        return;
    }
    if (isDraging) {
        delta = engine::Input::mousePosition() - startPos;
        // Called before the lock is read below, because this is what fixes it.
        const float r = DragRatio();
        const float lean = 20.0f * OutCirc(std::fabs(r));
        // The lean rises fast at first: a ratio of 0.5 already gives 20 * 0.87, about 17.
        if (auto* bar = m_bar.Get()) bar->previewAmount = r >= 0 ? -lean : lean;
        SetUIInput(lockType != LockType::X);
    }
}

void UI_NavSlide::LateUpdate() {
    // A release has already cleared isDraging in Update, so the hint is not posed again after its
    // spring-back has started.
    if (!Active() || !isDraging || !engine::Input::GetMouseButton(0)) return;
    const float r = DragRatio();
    if (auto* hint = UI_NavSlideHint::ExistingInstance()) hint->SetView(r);
    if (auto* bar = m_bar.Get()) bar->RefreshSlideState(clampedDelta());
}

}  // namespace Game
