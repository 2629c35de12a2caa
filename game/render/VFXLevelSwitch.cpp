/*
 * Switches groups of objects on or off by the effects level; live switches are listed in switchs
 * so RefreshAll can apply a changed level to them.
 */
#include "game/render/VFXLevelSwitch.h"

#include <algorithm>

#include "game/SettingController.h"

namespace Game {

std::vector<engine::Handle<VFXLevelSwitch>> VFXLevelSwitch::switchs;

void VFXLevelSwitch::Switch() {
    const int level = SettingController::GetSetting(SettingController::IntSetting::VFXInt);
    for (int i = 0; i < static_cast<int>(vfxLevelObjs.size()); ++i) {
        for (const auto& handle : vfxLevelObjs[i].objs) {
            // Levels add up: at level 1, groups 0 and 1 are active and group 2 is not.
            if (auto* object = handle.Get()) object->SetActive(level >= i);
        }
    }
}

void VFXLevelSwitch::RefreshAll() {
    // A switch may switch off objects carrying other switches: walk a copy.
    const auto live = switchs;
    for (const auto& handle : live) {
        if (auto* s = handle.Get()) s->Switch();
    }
}

void VFXLevelSwitch::Awake() {
    Switch();
    switchs.emplace_back(this);
}

void VFXLevelSwitch::OnDestroy() {
    // Handles that no longer resolve are swept out along with this one.
    std::erase_if(switchs, [this](const engine::Handle<VFXLevelSwitch>& h) {
        auto* s = h.Get();
        return !s || s == this;
    });
}

}  // namespace Game
