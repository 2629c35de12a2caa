#pragma once
// Private value tweens of the page framework, until the application framework's tweens are
// part of the build. Same contract: the first step reports the start value; the delay and the
// motion count the frame delta; the last step reports the exact end value and then completes.
#include <functional>

#include "engine/Block.h"
#include "engine/Vector.h"
#include "viewsystem/detail/Easing.h"

namespace ViewSystem::detail {

// The frame delta the framework's waits and tweens count (seconds, scaled).
float FrameDelta();

engine::Block To(float start, float end, float duration, EaseStyle ease, std::function<void(float)> onUpdate,
                 std::function<void()> onComplete = nullptr, float delay = 0.0f);
engine::Block To(engine::Vector3 start, engine::Vector3 end, float duration, EaseStyle ease,
                 std::function<void(engine::Vector3)> onUpdate, std::function<void()> onComplete = nullptr,
                 float delay = 0.0f);

}  // namespace ViewSystem::detail
