/*
 * Turns a group of toggles into numbered tabs. RefreshTabs gives each toggle a listener carrying
 * its index; selecting a tab means switching its toggle on, and the listener then records the
 * index and raises OnTabChange. ChangeTo also sets a flag that makes the next show keep the tab,
 * until leaving clears it.
 */
#include "game/screens/UI_TabControl.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace Game {

void UI_TabControl::Awake() {
    ViewElementLifeCycle::Awake();
    RefreshTabs();
}

void UI_TabControl::RefreshTabs() {
    auto* go = gameObject();
    if (!go) return;
    auto* group = go->GetComponent<engine::ToggleGroup>();
    if (!group) group = go->AddComponent<engine::ToggleGroup>();
    toggleGroup.Reset(group);
    toggles.clear();
    engine::Handle<UI_TabControl> self(this);
    for (auto* toggle : go->GetComponentsInChildren<engine::Toggle>(false)) {
        const int index = static_cast<int>(toggles.size());
        toggle->SetGroup(group);
        // Clearing first keeps a repeated refresh from raising OnTabChange twice per change. It
        // also removes listeners that others added to these toggles.
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener([self, index](bool on) {
            UI_TabControl* tabs = self.Get();
            // Moving from tab 0 to tab 1 reports an off and an on; only the on counts, so the
            // change is raised once.
            if (!on || !tabs) return;
            tabs->currentSelectedToggleIndex = index;
            tabs->OnTabChange.Invoke();
        });
        toggles.emplace_back(toggle);
    }
    togglesCollected = true;
    MaxToggleIndex = static_cast<int>(toggles.size());
}

void UI_TabControl::ChangeTo(int index) {
    if (!togglesCollected) {
        engine::Log::Error("toggles is null");
        return;
    }
    if (index < 0) {
        engine::Log::Error("toggles index is negative: " + std::to_string(index));
        return;
    }
    if (index >= static_cast<int>(toggles.size())) {
        engine::Log::Error("toggles length is less than index");
        return;
    }
    auto* toggle = toggles[static_cast<size_t>(index)].Get();
    if (!toggle) {
        engine::Log::Error("toggle item is null");
        return;
    }
    toggle->SetIsOn(true);
    // Reached only after a valid request, so a rejected index does not stop the default tab from
    // being selected.
    ignoreTabReset = true;
}

void UI_TabControl::SwitchTab() {
    if (!togglesCollected || toggles.empty()) {
        // With no toggle there is no next tab (the index would wrap by a count of zero).
        engine::Log::Error("SwitchTab: the tab control has no toggles");
        return;
    }
    // With 3 toggles, index 2 becomes (2 + 1) % 3 = 0.
    currentSelectedToggleIndex =
        (currentSelectedToggleIndex + 1) % static_cast<int>(toggles.size());
    ChangeTo(currentSelectedToggleIndex);
}

void UI_TabControl::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    if (!resetToDefalutWhileShow || ignoreTabReset) return;
    if (defaultSelectToggle < 0 || defaultSelectToggle >= static_cast<int>(toggles.size()) ||
        !toggles[static_cast<size_t>(defaultSelectToggle)].Get()) {
        engine::Log::Error("UI_TabControl: the default tab " + std::to_string(defaultSelectToggle) +
                           " is not one of its " + std::to_string(toggles.size()) + " toggles");
        return;
    }
    toggles[static_cast<size_t>(defaultSelectToggle)]->SetIsOn(true);
    // Recorded here as well, because a toggle that was already on raises no change and its
    // listener would not run.
    currentSelectedToggleIndex = defaultSelectToggle;
}

void UI_TabControl::OnBeforeLeave() {
    ViewElementLifeCycle::OnBeforeLeave();
    ignoreTabReset = false;
}

}  // namespace Game
