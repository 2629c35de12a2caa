#include "engine/tween/TweenAnimation.h"

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

float SmoothStep(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

void TweenAnimation::Make() {
    auto* rect = RectTransform::Of(gameObject());
    if (!rect) return;
    // The swing is relative to the position at its start; a weak handle, since the object may
    // go first.
    Handle<RectTransform> target(rect);
    m_from = rect->anchoredPosition3D();
    const Vector3 from = m_from;
    const Vector3 by = offset;
    m_tween = TweenManager::Current()
                  .Value(0.0f, 1.0f, duration,
                         [target, from, by](float p) {
                             auto* r = target.Get();
                             if (!r) return;
                             auto pos = r->anchoredPosition3D();
                             if (by.x != 0) pos.x = from.x + by.x * p;
                             if (by.y != 0) pos.y = from.y + by.y * p;
                             if (by.z != 0) pos.z = from.z + by.z * p;
                             r->SetAnchoredPosition3D(pos);
                         })
                  .SetEase(SmoothStep)
                  .SetLoops(-1, LoopType::Yoyo)
                  .SetTarget(rect);
}

void TweenAnimation::Play() {
    if (m_tween.IsActive())
        m_tween.Play();
    else
        Make();
}

void TweenAnimation::Pause() {
    m_tween.Pause();
}

void TweenAnimation::OnEnable() {
    if (autoPlay) Play();
}

void TweenAnimation::OnDisable() {
    if (!m_tween.IsActive()) return;
    m_tween.Kill();
    // Back to the swing's start on the swung axes, so that the next start (a pooled object shown
    // again) swings from the same place instead of creeping.
    if (auto* rect = RectTransform::Of(gameObject())) {
        auto pos = rect->anchoredPosition3D();
        if (offset.x != 0) pos.x = m_from.x;
        if (offset.y != 0) pos.y = m_from.y;
        if (offset.z != 0) pos.z = m_from.z;
        rect->SetAnchoredPosition3D(pos);
    }
}

}  // namespace engine
