/*
 * Adds a decaying sine to a start value read once, so what Apply writes depends on the fraction
 * alone and repeated steps build up no drift.
 */
#include "engine/tween/PunchTrack.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

PunchTrack::PunchTrack(Getter get, Setter set, const Vector3& punch, int vibrato, float elasticity)
    : m_get(std::move(get)),
      m_set(std::move(set)),
      m_punch(punch),
      m_vibrato(std::max(1, vibrato)),
      m_elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {}

Vector3 PunchTrack::Offset(const Vector3& punch, int vibrato, float elasticity, float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    const float wave =
        std::sin(std::numbers::pi_v<float> * static_cast<float>(std::max(1, vibrato)) * f);
    // Only the negative half swings are scaled: with vibrato 3 and elasticity 0.5, f = 0.5 gives a
    // wave of -1, a swing of -0.5 and an offset of -0.25 times the punch.
    const float swing = wave >= 0 ? wave : wave * std::clamp(elasticity, 0.0f, 1.0f);
    return punch * (swing * (1.0f - f));
}

void PunchTrack::Capture() {
    // A rewound tween calls this again at its next start; the first value read is kept.
    if (m_captured) return;
    m_captured = true;
    if (m_get) m_start = m_get();
}

void PunchTrack::Apply(float eased) {
    if (m_set) m_set(m_start + Offset(m_punch, m_vibrato, m_elasticity, eased));
}

}  // namespace engine
