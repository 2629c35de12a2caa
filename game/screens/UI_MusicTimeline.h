#pragma once
#include "engine/Handle.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class RectTransform;
class Slider;
}  // namespace engine

namespace Game {

class MainGamePlayData;

// The song's progress bar on the "Play" page: every frame the slider takes the run clock's place
// between the chart's first and last note time (0 to 1), and its fill reaches that far across.
// Main thread.
class UI_MusicTimeline : public ViewSystem::ViewElementLifeCycle {
  public:
    // The run data; the game scene's own when not set.
    MainGamePlayData* mainGamePlayData = nullptr;
    // Taken from the child "Timeline" when the component wakes, unless set; the slider moves
    // its fill.
    engine::Handle<engine::Slider> slider;

    void Awake() override;
    void Update() override;
};

}  // namespace Game
