/*
 * Reads and writes the game's settings through static caches in front of the preference store. A
 * read tries the cache first and goes to the store on a miss; a write updates the store and the
 * cache together. Init gives unset number settings their first values and listens for applied
 * snapshots, which empty the caches so that later reads reach the store again.
 */
#include "game/SettingController.h"

#include <algorithm>

#include "engine/RuntimePlatform.h"
#include "entity_to_prefs/PrefsProvider.h"

namespace Game {

using EntityToPrefs::PrefsProvider;

std::map<SettingController::BoolSetting, bool> SettingController::boolSettingCache;
std::map<SettingController::IntSetting, int32_t> SettingController::intSettingCache;
std::vector<std::string> SettingController::defaultOffOption{""};
SettingController::SettingChangeEvent SettingController::OnSettingChange;
SettingController::IntSettingChangeEvent SettingController::OnIntSettingChange;

namespace {

// Identifies the snapshot listener added by Init, so that a later Init or Reset can remove it; 0
// stands for none.
engine::Event<>::Token g_snapshotToken = 0;

// Forgets only the values in memory; the store keeps its own.
void DropCaches() {
    SettingController::boolSettingCache.clear();
    SettingController::intSettingCache.clear();
}

}  // namespace

const char* SettingController::KeyOf(BoolSetting setting) {
    switch (setting) {
        case BoolSetting::SFX:
            return "SFX";
        case BoolSetting::Music:
            return "Music";
        case BoolSetting::Vibration:
            return "Vibration";
        case BoolSetting::Sensitive:
            return "Sensitive";
        case BoolSetting::GraphicLevel:
            return "GraphicLevel";
        case BoolSetting::ArrowHint:
            return "ArrowHint";
    }
    // Reached only by a value outside the declared members, such as one made by a cast.
    return "";
}

const char* SettingController::KeyOf(IntSetting setting) {
    switch (setting) {
        case IntSetting::SensitiveInt:
            return "SensitiveInt";
        case IntSetting::VFXInt:
            return "VFXInt";
    }
    return "";
}

bool SettingController::GetSetting(BoolSetting setting) {
    if (auto it = boolSettingCache.find(setting); it != boolSettingCache.end()) return it->second;
    const std::string key = KeyOf(setting);
    const bool defaultOff =
        std::find(defaultOffOption.begin(), defaultOffOption.end(), key) != defaultOffOption.end();
    bool isOn;
    if (PrefsProvider::HasKey(key)) {
        // Only a stored 1 reads as on; any other number, such as 0 or 2, reads as off.
        isOn = PrefsProvider::GetInt(key, defaultOff ? 0 : 1) == 1;
    } else {
        // Store the default, so that a snapshot taken before any change carries it (a
        // snapshot reads absent ints as 0, which would restore as off).
        isOn = !defaultOff;
        PrefsProvider::SetInt(key, isOn ? 1 : 0);
    }
    boolSettingCache[setting] = isOn;
    return isOn;
}

void SettingController::SetSetting(BoolSetting setting, bool isOn) {
    PrefsProvider::SetInt(KeyOf(setting), isOn ? 1 : 0);
    boolSettingCache[setting] = isOn;
    // Raised last, so a listener that calls GetSetting already gets the new value.
    OnSettingChange.Invoke(setting, isOn);
}

bool SettingController::SwitchSetting(BoolSetting setting) {
    bool isOn = !GetSetting(setting);
    SetSetting(setting, isOn);
    return isOn;
}

int32_t SettingController::GetSetting(IntSetting setting) {
    if (auto it = intSettingCache.find(setting); it != intSettingCache.end()) return it->second;
    // Unlike an on/off default, the -1 for an absent key is cached but not written to the store.
    int32_t value = PrefsProvider::GetInt(KeyOf(setting), -1);
    intSettingCache[setting] = value;
    return value;
}

void SettingController::SetSetting(IntSetting setting, int32_t value) {
    PrefsProvider::SetInt(KeyOf(setting), value);
    intSettingCache[setting] = value;
}

float SettingController::AutoSetRenderScale(float screenHeight, float currentRenderScale) {
    // A height of 2400 gives 1800 / 2400 = 0.75, which replaces the current scale rather than
    // multiplying it. Exactly 1800 keeps the current scale.
    if (screenHeight > defultGraphicLevelScreenHeight_High)
        return defultGraphicLevelScreenHeight_High / screenHeight;
    return currentRenderScale;
}

void SettingController::Init() {
    // A restored cloud snapshot writes the store directly; read it afresh after that.
    PrefsProvider::OnApplySnapShot.Remove(g_snapshotToken);
    // With the old token removed first, running Init again leaves one listener, not two.
    g_snapshotToken = PrefsProvider::OnApplySnapShot.Add(DropCaches);

    // A stored 0 is a real value and is kept; only a negative one counts as unset.
    if (GetSetting(IntSetting::SensitiveInt) < 0) {
        SetSetting(IntSetting::SensitiveInt, GetSetting(BoolSetting::Sensitive)
                                                 ? defultSensitiveValue_High
                                                 : defultSensitiveValue_Mid);
    }
    if (GetSetting(IntSetting::VFXInt) < 0) {
        const bool android = engine::GetRuntimePlatform() == engine::RuntimePlatform::Android;
        SetSetting(IntSetting::VFXInt, android ? 0 : 2);
    }
}

void SettingController::Reset() {
    DropCaches();
    defaultOffOption = {""};
    OnSettingChange.Clear();
    OnIntSettingChange.Clear();
    // After this, an applied snapshot no longer empties the caches until Init runs again.
    PrefsProvider::OnApplySnapShot.Remove(g_snapshotToken);
    g_snapshotToken = 0;
}

}  // namespace Game
