#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/DateTime.h"

namespace Game {

// One local notification that the reward offers schedule: the localisation terms of its title
// and body, its delivery date-time (a plain wall-clock date-time) and its id.
struct OfferNotification {
    std::string titleTerm;
    std::string bodyTerm;
    engine::DateTime deliveryTime;
    int32_t id = 0;
};

// Where the reward offers hand their local notifications. The device's notification service sits
// behind it; tests install a recorder. Either call may throw: the offers catch and ignore it.
// Main thread only.
class OfferNotifications {
  public:
    virtual ~OfferNotifications() = default;
    virtual void Cancel(int32_t id) = 0;
    virtual void Schedule(const OfferNotification& notification) = 0;

    // The installed sink (none by default: nothing is scheduled).
    static OfferNotifications* Current();
    static void Install(std::shared_ptr<OfferNotifications> sink);
};

}  // namespace Game
