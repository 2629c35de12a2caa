/*
 * Repairs hand-set component data: each check returns a usable value and logs an error only when
 * it had to change the input, so a caller can store the result without testing it.
 */
#include "game/scenekit/SceneKitData.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "game/audio/BPMController.h"

namespace Game::SceneKitData {

SpectrumRange ClampSpectrumRange(const SpectrumRange& range, const std::string& owner) {
    constexpr int last = BPMController::kSpectrumBins - 1;
    // Both ends are clamped before they are ordered, so (70, -3) first becomes (63, 0) and then
    // (0, 63).
    SpectrumRange fixed{std::clamp(range.x, 0, last), std::clamp(range.y, 0, last)};
    if (fixed.x > fixed.y) std::swap(fixed.x, fixed.y);
    if (!(fixed == range)) {
        engine::Log::Error("Spectrum channel range (" + std::to_string(range.x) + ", " +
                           std::to_string(range.y) + ") of [" + owner + "] is outside 0..63 or " +
                           "reversed; using (" + std::to_string(fixed.x) + ", " +
                           std::to_string(fixed.y) + ").");
    }
    return fixed;
}

float PositiveDistance(float value, float fallback, const char* field, const std::string& owner) {
    // NaN compares false here, so it takes the fallback just like zero and negative values.
    if (value > 0.0f) return value;
    engine::Log::Error(std::string(field) + " of [" + owner + "] must be above 0 (is " +
                       std::to_string(value) + "); using " + std::to_string(fallback) + ".");
    return fallback;
}

}  // namespace Game::SceneKitData
