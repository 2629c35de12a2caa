#pragma once
#include "engine/tween/TweenTypes.h"
#include "utility/utilitys/EaseStyle.h"

namespace QuillbeamGames::EaseUtility {

// The style's equation as an engine tween ease (fraction of time to fraction of the way), for
// Tween::SetEase. A value outside the defined styles logs and gives the linear ease.
engine::EaseFunction TweenEase(EaseStyle style);

}  // namespace QuillbeamGames::EaseUtility
