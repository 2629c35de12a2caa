// DeviceMode.cpp - the process-wide device mode, defaulting from OBOEVALE_DEVICE.
#include "DeviceMode.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace oboevale {

namespace {

// Holds the mode in one atomic that starts at a sentinel outside the enum, fills it from the
// environment at the first query, and keeps it until a set or reset.
constexpr int32_t kNotRead = -1;
std::atomic<int32_t> g_mode{kNotRead};

}  // namespace

DeviceMode DefaultDeviceMode() {
    const char* value = std::getenv("OBOEVALE_DEVICE");
    if (value && std::strcmp(value, "manual") == 0) return DeviceMode::Manual;
    if (value && std::strcmp(value, "unavailable") == 0) return DeviceMode::Unavailable;
    return DeviceMode::Null;
}

DeviceMode CurrentDeviceMode() {
    int32_t mode = g_mode.load();
    if (mode == kNotRead) {
        int32_t fresh = static_cast<int32_t>(DefaultDeviceMode());
        // Stores only while the mode is still unread, so a concurrent SetDeviceMode is not
        // overwritten; the reload picks up whichever value won.
        g_mode.compare_exchange_strong(mode, fresh);
        mode = g_mode.load();
    }
    return static_cast<DeviceMode>(mode);
}

bool SetDeviceMode(int32_t mode) {
    if (mode < 0 || mode > static_cast<int32_t>(DeviceMode::Unavailable)) return false;
    g_mode.store(mode);
    return true;
}

void ResetDeviceMode() {
    // The next query reads the environment again.
    g_mode.store(kNotRead);
}

}  // namespace oboevale
