#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Result.h"

namespace engine {

// A channel that notifications are posted to (the device's settings list it by name).
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

// One scheduled notification: shown by the device at `dueUnixMillis` (the wall clock's
// milliseconds since 1970, engine::WallClock), with the game closed or not.
struct LocalNotification {
    int64_t id = 0;
    std::string channel;
    std::string title;
    std::string text;
    int64_t dueUnixMillis = 0;
    bool operator==(const LocalNotification&) const = default;
};

// The device's local-notification service. Main thread.
class ILocalNotifications {
  public:
    virtual ~ILocalNotifications() = default;

    // Creates or updates a channel; the reason when the device refuses it.
    virtual Result<void> RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules a notification; a pending one with the same id is replaced (cancelled first).
    // The reason when it cannot be scheduled or kept (see the service for what stands then).
    virtual Result<void> Schedule(const LocalNotification& notification) = 0;
    // Cancels the pending notification of that id, if any.
    virtual void Cancel(int64_t id) = 0;
    // The notifications not yet shown, in order of due time (then id).
    virtual std::vector<LocalNotification> Pending() const = 0;

    // Schedules `notification` for `delaySeconds` after now by the wall clock (its due time
    // is overwritten).
    Result<void> ScheduleAfter(LocalNotification notification, int64_t delaySeconds);
};

}  // namespace engine
