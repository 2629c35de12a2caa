#pragma once
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/UIEvent.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace Game {

// A tab bar over the toggles below it. The toggles are collected when it wakes (RefreshTabs):
// the active ones among its children and its own object, in hierarchy order, each joined to the
// toggle group on its own object (one is added when there is none) and listened to, so that the
// toggle turning on records its index and raises OnTabChange. At each show start the default tab
// is selected, unless a tab was chosen with ChangeTo since the last leave. Bad requests are
// logged and change nothing. Main thread only.
class UI_TabControl : public ViewSystem::ViewElementLifeCycle {
  public:
    UI_TabControl() = default;

    // Turns the toggle at `index` on (it raises OnTabChange when it was off) and keeps it through
    // the next show start.
    void ChangeTo(int index);
    // The next tab, the last wrapping to the first.
    void SwitchTab();
    void RefreshTabs();

    void Awake() override;
    void OnStartShow() override;
    void OnBeforeLeave() override;

    engine::Handle<engine::ToggleGroup> toggleGroup;
    std::vector<engine::Handle<engine::Toggle>> toggles;
    bool togglesCollected = false;
    int MaxToggleIndex = 0;
    int currentSelectedToggleIndex = 0;
    int defaultSelectToggle = 0;
    bool resetToDefalutWhileShow = true;
    bool ignoreTabReset = false;
    engine::UIEvent<> OnTabChange;
};

}  // namespace Game
