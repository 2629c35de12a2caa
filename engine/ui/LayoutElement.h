#pragma once
#include "engine/Behaviour.h"

namespace engine {

// Overrides the sizes a layout group reads from its child (label units). A negative value means
// "not set": the group then measures the child itself (LayoutUtility). Changing a value marks
// the parent's layout for rebuild.
class LayoutElement : public Behaviour {
  public:
    LayoutElement() = default;

    bool ignoreLayout() const { return m_IgnoreLayout; }
    void SetIgnoreLayout(bool v);
    float minWidth() const { return m_MinWidth; }
    void SetMinWidth(float v);
    float minHeight() const { return m_MinHeight; }
    void SetMinHeight(float v);
    float preferredWidth() const { return m_PreferredWidth; }
    void SetPreferredWidth(float v);
    float preferredHeight() const { return m_PreferredHeight; }
    void SetPreferredHeight(float v);
    float flexibleWidth() const { return m_FlexibleWidth; }
    void SetFlexibleWidth(float v);
    float flexibleHeight() const { return m_FlexibleHeight; }
    void SetFlexibleHeight(float v);

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

    bool m_IgnoreLayout = false;
    float m_MinWidth = -1;
    float m_MinHeight = -1;
    float m_PreferredWidth = -1;
    float m_PreferredHeight = -1;
    float m_FlexibleWidth = -1;
    float m_FlexibleHeight = -1;

  private:
    void SetDirty();
};

}  // namespace engine
