#pragma once
#include <string>

#include "engine/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A one-line text box: the text the player typed, shown by its text label. Headless there is no
// on-screen keyboard: drivers and tests set the text. Main thread.
class InputField : public Selectable {
  public:
    InputField() = default;

    const std::string& text() const { return m_Text; }
    // Changes the text, shows it on the label and tells the listeners when it changed.
    void SetText(const std::string& value);

    UIEvent<std::string> onValueChanged;
    std::string m_Text;
    Handle<Text> m_TextComponent;
};

// A choice among text options; the caption label shows the chosen one. Main thread.
class Dropdown : public Selectable {
  public:
    Dropdown() = default;

    int value() const { return m_Value; }
    // Chooses option `index` (kept within the options), shows it and tells the listeners when
    // it changed.
    void SetValue(int index);
    // The text of the chosen option; empty without options.
    std::string selectedText() const;

    UIEvent<int> onValueChanged;
    std::vector<std::string> m_Options;
    int m_Value = 0;
    Handle<Text> m_CaptionText;
};

}  // namespace engine
