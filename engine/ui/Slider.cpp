/*
 * Keeps a number within two bounds and stretches a fill rectangle to show it. The setters pass the
 * value through Clamped and then refresh the fill; changing a bound or the rounding sets the value
 * again, so listeners hear of any shift.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamped(float v) const {
    // NaN leaves the current value in place.
    if (std::isnan(v)) return m_value;
    const float lo = std::min(m_minValue, m_maxValue);
    const float hi = std::max(m_minValue, m_maxValue);
    v = std::clamp(v, lo, hi);
    return m_wholeNumbers ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
    m_minValue = v;
    SetValue(m_value);
}

void Slider::SetMaxValue(float v) {
    m_maxValue = v;
    SetValue(m_value);
}

void Slider::SetWholeNumbers(bool v) {
    m_wholeNumbers = v;
    SetValue(m_value);
}

void Slider::SetValue(float v) {
    const float next = Clamped(v);
    // The fill follows even an unchanged value: the bar may have been made after the value.
    const bool changed = next != m_value;
    m_value = next;
    UpdateVisuals();
    if (changed) onValueChanged.Invoke(m_value);
}

void Slider::SetValueWithoutNotify(float v) {
    m_value = Clamped(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    const float range = m_maxValue - m_minValue;
    if (range == 0 || std::isnan(range)) return 0.0f;
    // Reversed bounds work too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((m_value - m_minValue) / range, 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
    if (m_FillRect.empty() || !gameObject()) return;
    auto* fill = gameObject()->Find(m_FillRect);
    auto* rect = fill ? fill->GetComponent<RectTransform>() : nullptr;
    // Only the horizontal anchor moves; the vertical one is written back as it was.
    if (rect) rect->SetAnchorMax({normalizedValue(), rect->anchorMax().y});
}

}  // namespace engine
