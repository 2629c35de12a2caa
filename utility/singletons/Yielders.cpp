/*
 * Hands out engine wait objects to routines, reusing one object where it can. The end-of-frame and
 * fixed-step waits live in function-local statics, while scaled seconds go through a list of
 * durations that grows with each new one. The Enabled flag decides at every request whether the
 * shared object or a fresh one is returned.
 */
#include "utility/singletons/Yielders.h"

#include <cmath>

namespace QuillbeamGames {

// Switching this off leaves the cached objects in place, so switching it on again brings the same
// ones back.
bool Yielders::Enabled = true;

std::shared_ptr<engine::WaitForEndOfFrame> Yielders::EndOfFrame() {
    static const auto cached = std::make_shared<engine::WaitForEndOfFrame>();
    return Enabled ? cached : std::make_shared<engine::WaitForEndOfFrame>();
}

std::shared_ptr<engine::WaitForFixedUpdate> Yielders::FixedStep() {
    static const auto cached = std::make_shared<engine::WaitForFixedUpdate>();
    return Enabled ? cached : std::make_shared<engine::WaitForFixedUpdate>();
}

std::vector<std::pair<float, std::shared_ptr<engine::WaitForSeconds>>>& Yielders::SecondsCache() {
    static std::vector<std::pair<float, std::shared_ptr<engine::WaitForSeconds>>> cache = [] {
        std::vector<std::pair<float, std::shared_ptr<engine::WaitForSeconds>>> c;
        c.reserve(kInitialCapacity);
        return c;
    }();
    return cache;
}

std::shared_ptr<engine::WaitForSeconds> Yielders::GetSecondsWait(float seconds) {
    if (!Enabled) return std::make_shared<engine::WaitForSeconds>(seconds);
    auto& cache = SecondsCache();
    for (auto& [key, wait] : cache) {
        // The first match wins: with 0.5 cached, a request for 0.500005 gets the 0.5 object.
        if (std::fabs(key - seconds) <= kSameDuration) return wait;
    }
    auto wait = std::make_shared<engine::WaitForSeconds>(seconds);
    cache.emplace_back(seconds, wait);
    return wait;
}

std::shared_ptr<engine::WaitForSecondsRealtime> Yielders::GetRealtimeSecondsWait(float seconds) {
    return std::make_shared<engine::WaitForSecondsRealtime>(seconds);
}

void Yielders::ClearSecondsWaits() {
    // Routines that still hold a wait keep it alive through their shared_ptr.
    SecondsCache().clear();
}

void Yielders::ResetForTests() {
    Enabled = true;
    ClearSecondsWaits();
}

}  // namespace QuillbeamGames
