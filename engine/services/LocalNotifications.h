#pragma once
#include <memory>

#include "engine/services/ILocalNotifications.h"

namespace engine {

// The process's local-notification service. By default the offline one
// (OfflineLocalNotifications) on the file kFileName of the data folder, opened on first use.
// Platform layers and tests install their own. Main thread.
class LocalNotifications {
  public:
    static constexpr const char* kFileName = "notifications.json";

    static ILocalNotifications& Current();
    // Installs a service; nullptr goes back to the default, opened again on next use.
    static void Set(std::shared_ptr<ILocalNotifications> service);
    static void Reset() { Set(nullptr); }
};

}  // namespace engine
