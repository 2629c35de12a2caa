// DeviceMode.h - which software device the streams opened next get (a test hook).
#pragma once
#include <cstdint>

namespace oboevale {

enum class DeviceMode : int32_t {
    Null = 0,    // a thread runs bursts at the device rate; output goes nowhere, input is silence
    Manual = 1,  // bursts run only when a test pumps output or pushes input
    Unavailable = 2,  // no device: every open fails with ErrorUnavailable
};

DeviceMode CurrentDeviceMode();
// Answers false (and changes nothing) for a value that is no mode.
bool SetDeviceMode(int32_t mode);
// Back to the default: the environment variable OBOEVALE_DEVICE ("null", "manual",
// "unavailable"), else Null.
void ResetDeviceMode();
DeviceMode DefaultDeviceMode();

}  // namespace oboevale
