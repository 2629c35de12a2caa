#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "gamesystem/ComponentLifeCycle.h"

namespace Game {

// The game's settings: six on/off settings and two number settings, each stored through the
// preference facade as an int under its enumeration member name ("SFX", "SensitiveInt", ...),
// cached after the first read, and (for on/off settings) announced on every change.
//
// An on/off setting whose key is absent reads on and that default is written to the store
// at once, so a cloud snapshot of a setting that was read but never changed carries the value
// the player saw. A number setting whose key is absent reads -1 until Init gives it its first
// value. The caches are dropped when a cloud snapshot is applied, so restored values are read.
// Main thread only.
class SettingController : public QuillbeamGames::GameSystem::ComponentLifeCycle {
  public:
    enum class BoolSetting {
        SFX = 0,
        Music = 1,
        Vibration = 2,
        Sensitive = 3,
        GraphicLevel = 4,
        ArrowHint = 5
    };
    enum class IntSetting { SensitiveInt = 0, VFXInt = 1 };

    using SettingChangeEvent = engine::Event<BoolSetting, bool>;
    using IntSettingChangeEvent = engine::Event<IntSetting, int32_t>;

    static constexpr int32_t defultSensitiveValue_Mid = 35;
    static constexpr int32_t defultSensitiveValue_High = 60;
    static constexpr float defultGraphicLevelScreenHeight_Mid = 1100.0f;
    static constexpr float defultGraphicLevelScreenHeight_High = 1800.0f;

    static std::map<BoolSetting, bool> boolSettingCache;
    static std::map<IntSetting, int32_t> intSettingCache;
    // Names of on/off settings whose absent value is off; it holds one empty text, so every
    // on/off setting is on when absent.
    static std::vector<std::string> defaultOffOption;
    // Raised on every on/off change, also when the value stays the same.
    static SettingChangeEvent OnSettingChange;
    // Never raised.
    static IntSettingChangeEvent OnIntSettingChange;

    static bool GetSetting(BoolSetting setting);
    static void SetSetting(BoolSetting setting, bool isOn);
    // Sets the opposite of the current value and returns it.
    static bool SwitchSetting(BoolSetting setting);
    static int32_t GetSetting(IntSetting setting);
    // Stores and caches; raises no event.
    static void SetSetting(IntSetting setting, int32_t value);

    // The render scale for a screen of the given height in pixels: 1800 / height on screens
    // taller than 1800 pixels, otherwise the current scale.
    static float AutoSetRenderScale(float screenHeight, float currentRenderScale);

    // The key of a setting: its member name.
    static const char* KeyOf(BoolSetting setting);
    static const char* KeyOf(IntSetting setting);

    // First values of the number settings: SensitiveInt 60 (Sensitive on) or 35, VFXInt 0 on
    // Android (engine::GetRuntimePlatform) or 2 elsewhere, each only while it is below 0.
    void Init() override;

    // Clears the caches and listeners (tests).
    static void Reset();
};

}  // namespace Game
