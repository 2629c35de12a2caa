#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamped(float v) const {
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
    if (next == m_value) return;
    m_value = next;
    onValueChanged.Invoke(m_value);
}

void Slider::SetValueWithoutNotify(float v) {
    m_value = Clamped(v);
}

}  // namespace engine
