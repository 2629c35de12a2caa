/*
 * Turns a delay into an absolute due time, 90 seconds adding 90000 ms to now, then hands over to
 * Schedule.
 */
#include "engine/services/ILocalNotifications.h"

#include "engine/WallClock.h"

namespace engine {

Result<void> ILocalNotifications::ScheduleAfter(LocalNotification notification,
                                                int64_t delaySeconds) {
    notification.dueUnixMillis = WallClock::NowUnixMillis() + delaySeconds * 1000;
    return Schedule(notification);
}

}  // namespace engine
