#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A control that picks a number between its bounds (0 to 1 by default).
class Slider : public Selectable {
  public:
    Slider() = default;

    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool v);
    float value() const { return m_value; }
    // Keeps the value within the bounds (rounded when wholeNumbers) and tells the listeners when
    // it changed.
    void SetValue(float v);
    // The same without telling anyone.
    void SetValueWithoutNotify(float v);

    // Where the value stands between the bounds, 0 to 1 (0 when they are equal).
    float normalizedValue() const;

    UIEvent<float> onValueChanged;
    // The path below the slider of the rectangle that shows the value: its right anchor follows
    // the normalised value (left to right). Empty: nothing is moved.
    std::string m_FillRect;
    float m_minValue = 0;
    float m_maxValue = 1;
    bool m_wholeNumbers = false;
    float m_value = 0;

  private:
    float Clamped(float v) const;
    void UpdateVisuals();
};

}  // namespace engine
