#pragma once

namespace engine {
class Engine;
}

namespace Game {

// The first scene, "Splash", as the editor would have made it: the loader with its canvas (the
// logo, the cover, the version and percent labels, the progress slider). Loading it starts the
// game: the loader loads the game scene next to it (register GameScene too).
class SplashScene {
  public:
    static void Register(engine::Engine& engine);
};

}  // namespace Game
