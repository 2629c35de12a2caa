/*
 * Copies a label's text to its shadow, checking each update but writing only when the text differs
 * from the last copy.
 */
#include "game/screens/UI_TextShadow.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Game {

void UI_TextShadow::Start() {
    m_label.Reset(GetComponent<engine::Text>());
}

void UI_TextShadow::Update() {
    auto* label = m_label.Get();
    if (!label || label->text() == m_lastText) return;
    m_lastText = label->text();
    if (auto* shadow = shadowTarget.Get()) shadow->SetText(m_lastText);
}

}  // namespace Game
