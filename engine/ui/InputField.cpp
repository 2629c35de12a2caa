/*
 * Stores a text or an option index, refreshes the label, then notifies listeners only on a real
 * change, so listeners already see the new state.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

namespace engine {

void InputField::SetText(const std::string& value) {
    const bool changed = value != m_Text;
    m_Text = value;
    if (auto* label = m_TextComponent.Get()) label->SetText(value);
    if (changed) onValueChanged.Invoke(value);
}

void Dropdown::SetValue(int index) {
    const int last = static_cast<int>(m_Options.size()) - 1;
    // Index 7 of three options becomes 2; an empty list gives 0, since clamp needs a valid range.
    const int chosen = last < 0 ? 0 : std::clamp(index, 0, last);
    const bool changed = chosen != m_Value;
    m_Value = chosen;
    if (auto* label = m_CaptionText.Get()) label->SetText(selectedText());
    if (changed) onValueChanged.Invoke(chosen);
}

std::string Dropdown::selectedText() const {
    if (m_Value < 0 || m_Value >= static_cast<int>(m_Options.size())) return {};
    return m_Options[static_cast<size_t>(m_Value)];
}

}  // namespace engine
