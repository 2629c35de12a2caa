/*
 * Starts a tween of a target's position, rotation, scale or alpha and returns the block that
 * EaseUtility::To makes for it. The setters go through a handle, so a tween whose target has been
 * destroyed writes nothing. Move, rotate and scale return a null block for a null target.
 */
#include "viewsystem/UIAnimation.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "viewsystem/FrameTime.h"

namespace ViewSystem {

using engine::Handle;
using engine::RectTransform;
using engine::Vector3;

engine::Block UIMoveAnimation::Play(RectTransform* target) const {
    if (!target) return nullptr;
    // The target is read here, when Play is called, not after the delay. With both flags set, from
    // and to are the same.
    Vector3 from = useViewSystemFrom ? target->anchoredPosition3D() : startValue;
    Vector3 to = useViewSystemTo ? target->anchoredPosition3D() : endValue;
    Handle<RectTransform> h(target);
    return QuillbeamGames::EaseUtility::To(
        from, to, duration, EaseStyle,
        [h](Vector3 v) {
            if (auto* r = h.Get()) r->SetAnchoredPosition3D(v);
        },
        nullptr, delay);
}

engine::Block UIRotateAnimation::Play(RectTransform* target) const {
    if (!target) return nullptr;
    Vector3 from = useViewSystemFrom ? target->localEulerAngles() : startValue;
    Vector3 to = useViewSystemTo ? target->localEulerAngles() : endValue;
    Handle<RectTransform> h(target);
    return QuillbeamGames::EaseUtility::To(
        from, to, duration, EaseStyle,
        [h](Vector3 v) {
            if (auto* r = h.Get()) r->SetLocalEulerAngles(v);
        },
        nullptr, delay);
}

engine::Block UIScaleAnimation::Play(RectTransform* target) const {
    if (!target) return nullptr;
    Vector3 from = useViewSystemFrom ? target->localScale() : startValue;
    Vector3 to = useViewSystemTo ? target->localScale() : endValue;
    Handle<RectTransform> h(target);
    return QuillbeamGames::EaseUtility::To(
        from, to, duration, EaseStyle,
        [h](Vector3 v) {
            if (auto* r = h.Get()) r->SetLocalScale(v);
        },
        nullptr, delay);
}

engine::Block UIFadeAnimation::Play(RectTransform* target) {
    // The target is searched only while no group is held, so a later call with another target
    // still fades the first one's group.
    if (!m_canvasGroup && target) m_canvasGroup.Reset(target->GetComponent<engine::CanvasGroup>());
    auto* group = m_canvasGroup.Get();
    if (!group) {
        engine::Log::Error(
            "UIFadeAnimation is set but no CanvasGroup found on target object" +
            std::string(target ? " (context: " + target->gameObject()->GetName() + ")" : ""));
        return nullptr;
    }
    // Applied before the tween is made, so the start alpha is in place during the delay too.
    group->SetAlpha(startValue);
    Handle<engine::CanvasGroup> h(group);
    return QuillbeamGames::EaseUtility::To(
        startValue, endValue, duration, EaseStyle,
        [h](float a) {
            if (auto* g = h.Get()) g->SetAlpha(a);
        },
        nullptr, delay);
}

}  // namespace ViewSystem
