#pragma once
#include <string>

#include "engine/Handle.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Button;
class RawImage;
}  // namespace engine
namespace QuillbeamGames {
class JuicyText;
}
namespace ViewSystem {
class ViewElement;
}

namespace Game {

class ReferenceLinker;

// The overlay "UserLevelUp" shown by the top bar's experience run when the level rose: the
// player's icon, the new level popping in, and a tap tip that dismisses it. Its key-to-object
// table links "levelText" (a label with an animated-text component) and "ClickTip" (an element
// holding a button); a table without them is filled from the children of those names when the
// overlay wakes. Main thread only.
class UI_UserLevelUp : public ViewSystem::ViewElementLifeCycle,
                       public ViewSystem::IViewElementInjectable {
  public:
    static constexpr const char* kLevelTextKey = "levelText";
    static constexpr const char* kClickTipKey = "ClickTip";

    engine::Handle<engine::RawImage> playerIcon;
    std::string defaultPlayerIcon;

    void Awake() override;
    void OnStartShow() override;

    // The linked parts (nullptr when missing).
    QuillbeamGames::JuicyText* levelText();
    ViewSystem::ViewElement* clickTip();
    engine::Button* clickTipButton();
    void UpdatePlayerIcon();

  private:
    ReferenceLinker* Linker();
};

}  // namespace Game
