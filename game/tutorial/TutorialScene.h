#pragma once
#include <memory>

namespace engine {
class AudioClip;
class AudioMixerGroup;
class Scene;
}  // namespace engine

namespace Game {

class MainGamePlayData;
class TutorialManager;

// The tutorial's part of the game scene, as the editor would have made it: the manager with the
// run data's note, tap and road templates and the practice road read from the content root, its
// two labels on a screen canvas of their own (the description above the lanes, the goal counter
// under it), the completion sound on the given effects group and a particle burst.
class TutorialScene {
  public:
    // Sort order of the tutorial's canvas: above the run's pages.
    static constexpr int kCanvasSortingOrder = 40;

    static TutorialManager* Build(engine::Scene& scene, MainGamePlayData& run,
                                  std::shared_ptr<engine::AudioClip> completeSound,
                                  std::shared_ptr<engine::AudioMixerGroup> sfxGroup);
};

}  // namespace Game
