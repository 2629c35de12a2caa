#pragma once
#include "engine/Vector.h"

namespace engine {
class Scene;
}

namespace Game {

class LevelManager;
struct GameSceneSounds;

// The run's level effects as the game's editor would have made them, built in code: the level
// manager's object with its particle effects (stand-ins that only play and stop), the tap and
// path glows as full-screen images on a screen canvas of their own under every page, and the
// intro timeline. Main thread only.
class LevelEffects {
  public:
    // Seconds of the intro timeline that the run entry waits for.
    static constexpr float kEnterTimeLineDuration = 0.5f;
    // World units of camera shake on each axis at a hit: a tremor of a few pixels at this
    // scene's scale (lanes 1 unit apart, 6 units in front of the camera), where the component's
    // default would throw the grid half out of the view. The hurt and lose shakes keep theirs.
    static constexpr float kHitShakeStrength = 0.12f;
    // Sort order of the glows' canvas: over the 3D picture, under every page.
    static constexpr int kGlowCanvasSortingOrder = -100;
    // Colours of the glows: the tap notes' pink (its alpha is its fade's) and a light wash of
    // the road's green.
    static constexpr engine::Color kTapGlowColor{0.99f, 0.5f, 1.0f, 0.0f};
    static constexpr engine::Color kPathGlowColor{0.45f, 1.0f, 0.5f, 0.18f};

    // "LevelManager" with its effects and sounds, and "LevelGlowCanvas" with the two glows
    // (both off).
    static LevelManager* Add(engine::Scene& scene, const GameSceneSounds& sounds);
};

}  // namespace Game
