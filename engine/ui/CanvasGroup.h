#pragma once
#include "engine/Component.h"

namespace engine {

// Alpha and interaction of a UI subtree. Alpha is a fraction in [0, 1] (not clamped here; the
// drawing would clamp).
class CanvasGroup : public Component {
  public:
    CanvasGroup() = default;

    float alpha() const { return m_alpha; }
    void SetAlpha(float a) { m_alpha = a; }
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool v) { m_interactable = v; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { m_blocksRaycasts = v; }

    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine
