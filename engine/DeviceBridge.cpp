#include "engine/DeviceBridge.h"

namespace engine {

namespace {
struct State {
    bool enabled = true;
    DeviceBridge::Handler handler;
    std::vector<DeviceBridge::Vibration> vibrations;
};

State& TheState() {
    static State state;
    return state;
}

void Vibrate(DeviceBridge::VibrationKind kind, int milliseconds) {
    State& s = TheState();
    if (!s.enabled) return;
    s.vibrations.push_back({kind, milliseconds});
    if (s.handler) s.handler(milliseconds);
}
}  // namespace

bool DeviceBridge::isVibrationEnable() {
    return TheState().enabled;
}

void DeviceBridge::SetVibrationEnable(bool enabled) {
    TheState().enabled = enabled;
}

void DeviceBridge::VibrationAsLight() {
    Vibrate(VibrationKind::Light, kLightMilliseconds);
}

void DeviceBridge::VibrationAsMedium() {
    Vibrate(VibrationKind::Medium, kMediumMilliseconds);
}

void DeviceBridge::SetHandler(Handler handler) {
    TheState().handler = std::move(handler);
}

const std::vector<DeviceBridge::Vibration>& DeviceBridge::Vibrations() {
    return TheState().vibrations;
}

void DeviceBridge::Reset() {
    TheState() = State{};
}

}  // namespace engine
