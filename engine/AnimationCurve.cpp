/*
 * Keeps keyframes sorted by time and interpolates between the two that enclose the asked time;
 * Evaluate relies on that order, which the constructor and AddKey keep.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    // Stable, so keys with equal times stay in the order given; AddKey matches this by inserting
    // after its equals.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0}, {t1, v1}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value}, {t1, value}});
}

void AnimationCurve::AddKey(float time, float value) {
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    m_keys.insert(at, Keyframe{time, value});
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // Finds the first key not before `time`. Keys (0, 0) and (2, 10) at 0.5 give 0 + 10 * 0.25 =
    // 2.5.
    for (size_t i = 1; i < m_keys.size(); ++i) {
        const Keyframe& b = m_keys[i];
        if (time > b.time) continue;
        const Keyframe& a = m_keys[i - 1];
        float span = b.time - a.time;
        if (span <= 0.0f) return b.value;
        return a.value + (b.value - a.value) * ((time - a.time) / span);
    }
    return m_keys.back().value;
}

}  // namespace engine
