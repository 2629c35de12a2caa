#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/ILocalNotifications.h"

namespace testing_support {

// Local notifications that record what the game asks: registered channels, schedules and
// cancels in call order, and the pending list. A test makes channel registration or
// scheduling fail (`channelsFail`, `schedulesFail`: nothing changes then).
class FakeLocalNotifications : public engine::ILocalNotifications {
  public:
    engine::Result<void> RegisterChannel(const engine::NotificationChannel& channel) override {
        if (channelsFail) return engine::Fail("channels refused");
        channels.push_back(channel);
        return {};
    }
    engine::Result<void> Schedule(const engine::LocalNotification& notification) override {
        calls.push_back("schedule " + std::to_string(notification.id));
        if (schedulesFail) return engine::Fail("scheduling refused");
        std::erase_if(pending, [&](const auto& n) { return n.id == notification.id; });
        pending.push_back(notification);
        std::stable_sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) {
            return a.dueUnixMillis < b.dueUnixMillis;
        });
        return {};
    }
    void Cancel(int64_t id) override {
        calls.push_back("cancel " + std::to_string(id));
        std::erase_if(pending, [&](const auto& n) { return n.id == id; });
    }
    std::vector<engine::LocalNotification> Pending() const override { return pending; }

    bool channelsFail = false;
    bool schedulesFail = false;
    std::vector<engine::NotificationChannel> channels;
    std::vector<std::string> calls;
    std::vector<engine::LocalNotification> pending;
};

}  // namespace testing_support
