#pragma once
#include "viewsystem/ViewElementBehaviour.h"

namespace Game {

// The battle page's progress bar over the stages of the selected pack and difficulty. What the
// other screens read of it lives here: whether the player has opened the pack list from the
// battle page's hint.
class UI_ProgressBar : public ViewSystem::ViewElementLifeCycle {
  public:
    // Preference (int, default 0) that the pack panel's pack-list button sets to 1.
    static constexpr const char* PP_ClickPackTutorial = "PP_ClickPackTutorial";

    // The preference equals 1 (read through the preference facade).
    static bool IsClickPackTutorialShowed();
};

}  // namespace Game
