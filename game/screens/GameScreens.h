#pragma once
#include <memory>

namespace engine {
class Scene;
}
namespace ViewSystem {
struct ViewSystemSaveData;
}

namespace Game {

class UIManager;

// The game scene's screens: the event system, the page controller over the shipped view data
// and the screen coordinator, and the run's screens installed on them. Without usable view
// data (logged once by the reader) nothing is added and the run plays without pages.
class GameScreens {
  public:
    // Adds the screens' objects to `scene` and installs the run's screens, the song library's
    // loading overlay and the pack records' reward overlay. Returns the coordinator, or
    // nullptr without pages.
    static UIManager* Build(engine::Scene& scene,
                            std::shared_ptr<ViewSystem::ViewSystemSaveData> viewData);
    // Takes the run's screens, the loading overlay and the reward overlay hooks away again.
    static void Uninstall();
};

}  // namespace Game
