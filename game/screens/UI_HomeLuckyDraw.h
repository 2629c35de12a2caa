#pragma once
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Game {

class LuckyDrawSystem;

// The home page's lucky-draw button: the draws left on its badge, refreshed whenever it starts
// to show. Parts are found by name when it wakes ("CountBG", "CountBG/Count"); the lucky draw is
// the application controller's unless set. A press leads to ScreenLinks::OpenLuckyDraw (the side
// column wires it). Main thread only.
class UI_HomeLuckyDraw : public ViewSystem::ViewElementLifeCycle {
  public:
    LuckyDrawSystem* luckyDrawSystem = nullptr;
    engine::Handle<engine::Text> countText;
    engine::Handle<engine::Image> countBG;
    engine::Color countBGColor{0.91f, 0.2f, 0.3f, 1.0f};
    engine::Color countBGColorEmpty{0.45f, 0.45f, 0.5f, 1.0f};

    void Awake() override;
    void OnStartShow() override;
    void Refresh();
};

}  // namespace Game
