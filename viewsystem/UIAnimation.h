#pragma once
#include <cstdint>

#include "engine/Block.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/ui/CanvasGroup.h"
#include "viewsystem/ViewSystemEase.h"

namespace engine {
class RectTransform;
}

namespace ViewSystem {

// One tween of an element animation: length and delay in seconds, whether to start from or
// end at the target's current value, and the easing.
struct UIAnimation {
    float duration = 0.4f;
    float delay = 0.0f;
    bool useViewSystemFrom = false;
    bool useViewSystemTo = false;
    ViewSystem::EaseStyle EaseStyle = ViewSystem::EaseStyle::Linear;
};

// Drives the target's 3D anchored position.
struct UIMoveAnimation : UIAnimation {
    enum class MoveMode : int32_t { MoveIn = 0, MoveOut = 1 };
    engine::Vector3 startValue{0.0f, 0.0f, 0.0f};
    engine::Vector3 endValue{0.0f, 0.0f, 0.0f};
    MoveMode moveMode = MoveMode::MoveIn;  // kept, not read
    engine::Block Play(engine::RectTransform* target) const;
};

// Drives the target's local Euler angles.
struct UIRotateAnimation : UIAnimation {
    engine::Vector3 startValue{0.0f, 0.0f, 0.0f};
    engine::Vector3 endValue{0.0f, 0.0f, 0.0f};
    engine::Block Play(engine::RectTransform* target) const;
};

// Drives the target's local scale.
struct UIScaleAnimation : UIAnimation {
    engine::Vector3 startValue{0.0f, 0.0f, 0.0f};
    engine::Vector3 endValue{1.0f, 1.0f, 1.0f};
    engine::Block Play(engine::RectTransform* target) const;
};

// Drives the alpha of the target's canvas group (found on first play and kept).
struct UIFadeAnimation : UIAnimation {
    float startValue = 0.0f;
    float endValue = 1.0f;
    // Plays nothing (and logs) when the target has no canvas group.
    engine::Block Play(engine::RectTransform* target);

  private:
    engine::Handle<engine::CanvasGroup> m_canvasGroup;
};

}  // namespace ViewSystem
