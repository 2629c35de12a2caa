#include "engine/DeviceBridge.h"

namespace engine {

namespace {
struct State {
    bool enabled = true;
    DeviceBridge::Handler handler;
    std::vector<DeviceBridge::Vibration> vibrations;
    int counts[2] = {0, 0};
    std::function<void()> rateUsHandler;
    int rateUsDialogs = 0;
};

State& TheState() {
    static State state;
    return state;
}

void Vibrate(DeviceBridge::VibrationKind kind, int milliseconds) {
    State& s = TheState();
    if (!s.enabled) return;
    if (s.vibrations.size() == DeviceBridge::kMaxRecorded) s.vibrations.erase(s.vibrations.begin());
    s.vibrations.push_back({kind, milliseconds});
    ++s.counts[static_cast<int>(kind)];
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

int DeviceBridge::Count(VibrationKind kind) {
    return TheState().counts[static_cast<int>(kind)];
}

void DeviceBridge::ShowRateUsDialog() {
    State& s = TheState();
    ++s.rateUsDialogs;
    if (s.rateUsHandler) s.rateUsHandler();
}

int DeviceBridge::RateUsDialogCount() {
    return TheState().rateUsDialogs;
}

void DeviceBridge::SetRateUsHandler(std::function<void()> handler) {
    TheState().rateUsHandler = std::move(handler);
}

void DeviceBridge::Reset() {
    TheState() = State{};
}

}  // namespace engine
