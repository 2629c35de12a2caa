#pragma once
#include <memory>

#include "engine/Vector.h"

namespace engine {
class Transform;
}

namespace Game {

class BPMController;
class EnvironmentController;
class EnvironmentData;
class EnvironmentSet;
struct StageDescription;

// What the backdrops reach outside their own tree (not owned).
struct StageSceneLinks {
    EnvironmentController* controller = nullptr;
    engine::Transform* rider = nullptr;  // the lane hints fade by its distance
    BPMController* bpm = nullptr;        // the spectrum visuals read its spectrum
};

// Makes backdrop templates from backdrop files, as the editor's prefabs would hold them. Layout
// in world units, the rider's plane at z 0 and the camera behind it looking along +z: the
// background layers far behind the lanes, each the full size of the view, with a mask of its
// own whose texel alpha falls from the middle outwards (so raising its cut-off shrinks the layer
// towards the middle); step objects between the lanes' far end and the layers; the nine lane
// hints on the lanes just behind the rider's plane. Main thread only.
class StageBuilder {
  public:
    static constexpr float kLayerZ = 70.0f;
    static constexpr engine::Vector2 kLayerSize{200.0f, 120.0f};
    // Drawing order of the layer of step k: lower steps stand in front.
    static int LayerSortingOrder(int step) { return -400 - 100 * step; }

    // A template (outside every scene) for the backdrop.
    static EnvironmentSet* Build(const StageDescription& description, const StageSceneLinks& links);
    // The backdrop files of the five backdrop names, in their order; files that are missing,
    // malformed or repeat an id already read are logged and left out.
    static std::shared_ptr<EnvironmentData> LoadAll(const StageSceneLinks& links);
};

}  // namespace Game
