#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/Routine.h"

namespace QuillbeamGames {

// Shared engine wait objects, so that routines do not allocate a new one at every wait. A cached
// object is shared by every caller that asks for the same duration. Main thread only.
class Yielders {
  public:
    // Caching on (the default); when off, every request makes a new object.
    static bool Enabled;

    static std::shared_ptr<engine::WaitForEndOfFrame> EndOfFrame();
    static std::shared_ptr<engine::WaitForFixedUpdate> FixedStep();
    // Scaled game-time seconds. Durations within 0.00001 of a cached one share its object.
    static std::shared_ptr<engine::WaitForSeconds> GetSecondsWait(float seconds);
    // Unscaled seconds; always a new object, never cached.
    static std::shared_ptr<engine::WaitForSecondsRealtime> GetRealtimeSecondsWait(float seconds);
    static void ClearSecondsWaits();

    // Caching on again and the seconds cache emptied. Test fixtures call it.
    static void ResetForTests();

  private:
    static constexpr float kSameDuration = 0.00001f;
    static constexpr size_t kInitialCapacity = 100;
    // Looked up key by key: tolerance-equal durations cannot share a hash.
    static std::vector<std::pair<float, std::shared_ptr<engine::WaitForSeconds>>>& SecondsCache();
};

}  // namespace QuillbeamGames
