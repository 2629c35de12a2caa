#pragma once
#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine {
class Text;
}

namespace Game {

class MainGamePlayData;

// The run's live score on the "Play" page: every frame the label shows the run data's score
// (0 to 100000) in plain decimal. Main thread.
class UI_GameplayScore : public engine::Behaviour {
  public:
    // The run data; the game scene's own when not set.
    MainGamePlayData* mainGamePlayData = nullptr;
    // The label (taken from the child "Score" when the component wakes, unless set).
    engine::Handle<engine::Text> scoreText;

    void Awake() override;
    void Update() override;

  private:
    int m_shown = -1;
};

}  // namespace Game
