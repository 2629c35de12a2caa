/*
 * Draws the state of a swipe from one signed ratio. SetView poses the panel and bulges directly
 * while a drag is held; tweens run only for the arrows, when the ratio reaches or leaves full, and
 * for the return in TweenBack. lastNormalizedRatio carries the previous call's ratio so that each
 * crossing fires once. Hide and TweenBack both end with the canvas inactive, the first at once and
 * the second after the spring.
 */
#include "game/screens/UI_NavSlideHint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_NavSlide.h"
#include "utility/utilitys/TweenEase.h"

namespace Game {

namespace {

using QuillbeamGames::EaseStyle;
using QuillbeamGames::EaseUtility::TweenEase;

bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                       std::numeric_limits<float>::min() * 8.0f);
}

void SetScaleX(engine::RectTransform* rect, float x) {
    if (rect) rect->SetLocalScale({x, 1.0f, 1.0f});
}

}  // namespace

void UI_NavSlideHint::Awake() {
    // Publishes this hint as the scene's one.
    Instance();
    auto* root = gameObject();
    FindPart(root, "Canvas", canvas);
    FindPart(root, "Canvas/Panel", rectTransform);
    FindPart(root, "Canvas/BobL", bob_Left);
    FindPart(root, "Canvas/BobR", bob_Right);
    FindPart(root, "Canvas/BobL", bobCanvasGroup_Left);
    FindPart(root, "Canvas/BobR", bobCanvasGroup_Right);
    FindPart(root, "Canvas/ArrowL", hintArrows_Left);
    FindPart(root, "Canvas/ArrowR", hintArrows_Right);
    for (auto* arrow : {hintArrows_Left.Get(), hintArrows_Right.Get()}) {
        // The arrows start clear because SetView enables one long before the drag is full enough
        // to pop it.
        if (arrow) arrow->SetColor(engine::Color::Clear());
    }
    for (auto* group : {bobCanvasGroup_Left.Get(), bobCanvasGroup_Right.Get()}) {
        if (group) group->SetAlpha(0.5f);
    }
    if (auto* c = canvas.Get()) c->SetActive(false);
}

void UI_NavSlideHint::SetView(float ratio) {
    if (auto* c = canvas.Get()) c->SetActive(true);
    ratio = std::clamp(ratio, -1.0f, 1.0f);
    const float p = std::fabs(ratio);
    const float e = UI_NavSlide::OutCirc(p);
    // Zero counts as positive, so a press at rest enables the left arrow.
    const float s = ratio >= 0 ? 1.0f : -1.0f;
    // A ratio of -0.5 eases to 0.87, so with the default distance the panel sits at about -17.3,
    // the left bulge gets 0 and the right one 0.87.
    if (auto* panel = rectTransform.Get())
        panel->SetAnchoredPosition3D({s * e * scrollDistance, 0, 0});
    SetScaleX(bob_Left.Get(), std::clamp(s * e, 0.0f, 1.0f));
    SetScaleX(bob_Right.Get(), std::clamp(-s * e, 0.0f, 1.0f));
    const float bobAlpha = slideState == SlideState::NotAvaliable ? 0.5f : 1.0f;
    for (auto* group : {bobCanvasGroup_Left.Get(), bobCanvasGroup_Right.Get()}) {
        if (group) group->SetAlpha(bobAlpha);
    }
    if (auto* arrow = hintArrows_Right.Get()) arrow->SetEnabled(ratio < 0);
    if (auto* arrow = hintArrows_Left.Get()) arrow->SetEnabled(ratio >= 0);
    const bool full = Approximately(p, 1.0f);
    // Ratios of 0.8, 1, 1, 0.9 pop the arrows at the first 1, do nothing at the second and fade
    // them at 0.9.
    const bool wasFull = Approximately(std::fabs(lastNormalizedRatio), 1.0f);
    if (full && !wasFull && slideState != SlideState::NotAvaliable) TweenOutArror();
    if (!full && wasFull) TweenBackArror();
    lastNormalizedRatio = ratio;
}

void UI_NavSlideHint::TweenOutArror() {
    auto& tweens = engine::TweenManager::Current();
    // Both arrows are animated; SetView has enabled just the one to be seen.
    for (auto* arrow : {hintArrows_Right.Get(), hintArrows_Left.Get()}) {
        if (!arrow) continue;
        // Old tweens are finished first, since one still running would overwrite the start values
        // set below. Colour and scale are completed under separate targets, the arrow and its
        // transform.
        tweens.Complete(arrow);
        tweens.Complete(arrow->transform());
        arrow->SetColor(hintArrowColorFrom);
        engine::ColorTo(*arrow, hintArrowColorTo, 0.15f)
            .SetEase(TweenEase(EaseStyle::CubicEaseOut));
        arrow->transform()->SetLocalScale({0, 0, 0});
        engine::ScaleTo(*arrow->transform(), 1.0f, 0.15f)
            .SetEase(TweenEase(EaseStyle::BackEaseOut));
    }
}

void UI_NavSlideHint::TweenBackArror() {
    auto& tweens = engine::TweenManager::Current();
    for (auto* arrow : {hintArrows_Right.Get(), hintArrows_Left.Get()}) {
        if (!arrow) continue;
        tweens.Complete(arrow);
        engine::FadeTo(*arrow, 0.0f, 0.15f).SetEase(TweenEase(EaseStyle::SineEaseOut));
    }
}

void UI_NavSlideHint::Hide() {
    if (auto* panel = rectTransform.Get()) {
        // A spring-back still running would go on moving the panel after it is put to zero.
        engine::TweenManager::Current().Complete(panel);
        auto p = panel->anchoredPosition3D();
        p.x = 0.0f;
        panel->SetAnchoredPosition3D(p);
    }
    if (auto* c = canvas.Get()) c->SetActive(false);
    // The next full drag then counts as a fresh arrival and pops the arrows again.
    lastNormalizedRatio = 0.0f;
}

void UI_NavSlideHint::TweenBack() {
    ++m_tweenBacks;
    auto& tweens = engine::TweenManager::Current();
    const auto ease = TweenEase(EaseStyle::CubicEaseOut);
    if (auto* panel = rectTransform.Get()) {
        // Finished first so that two spring-backs do not drive the panel at once.
        tweens.Complete(panel);
        // The callbacks hold handles, so they do nothing once the panel or canvas is gone.
        engine::Handle<engine::GameObject> shown = canvas;
        engine::Handle<engine::RectTransform> h(panel);
        tweens
            .Value(panel->anchoredPosition().x, 0.0f, tweenBackDuration,
                   [h](float x) {
                       if (auto* r = h.Get()) {
                           auto p = r->anchoredPosition3D();
                           p.x = x;
                           r->SetAnchoredPosition3D(p);
                       }
                   })
            .SetEase(ease)
            .SetTarget(panel)
            .OnComplete([shown] {
                if (auto* c = shown.Get()) c->SetActive(false);
            });
    } else if (auto* c = canvas.Get()) {
        // Without a panel there is no tween whose end would hide the canvas, so it is hidden now.
        c->SetActive(false);
    }
    for (auto* arrow : {hintArrows_Left.Get(), hintArrows_Right.Get()}) {
        if (!arrow) continue;
        tweens.Complete(arrow);
        engine::ColorTo(*arrow, hintArrowColorFrom, tweenBackDuration).SetEase(ease);
    }
    for (auto* bob : {bob_Left.Get(), bob_Right.Get()}) {
        if (!bob) continue;
        tweens.Complete(bob);
        engine::Handle<engine::RectTransform> h(bob);
        // Starts from the bulge's present width, so it shrinks from wherever the drag left it.
        tweens
            .Value(bob->localScale().x, 0.01f, tweenBackDuration,
                   [h](float x) { SetScaleX(h.Get(), x); })
            .SetEase(ease)
            .SetTarget(bob);
    }
}

}  // namespace Game
