#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace Game {

class GifManager;

// The run GIF's rig as the game's editor would have made it, built in code: "GifManager" with
// its recorder, the GIF camera under it (off), the logo plate in front of the camera on a layer
// of its own that only the GIF camera draws, and the viewpoints. Main thread only.
class GifCamera {
  public:
    static GifManager* Build(engine::Scene& scene, engine::Transform* rider);
};

}  // namespace Game
