#include "utility/utilitys/TweenEase.h"

#include <string>

#include "engine/Log.h"
#include "utility/utilitys/EaseUtility.h"

namespace QuillbeamGames::EaseUtility {

engine::EaseFunction TweenEase(EaseStyle style) {
    // The cached function lives for the process, so the ease may keep a pointer to it.
    const EaseDelegate* equation = &Get(style);
    if (!*equation) {
        engine::Log::Warning("Unknown ease style " + std::to_string(static_cast<int>(style)) +
                             "; the tween runs linearly.");
        return {};
    }
    return [equation](float t) { return (*equation)(t, 0.0f, 1.0f, 1.0f); };
}

}  // namespace QuillbeamGames::EaseUtility
