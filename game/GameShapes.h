#pragma once
#include <memory>
#include <string>

#include "engine/Vector.h"

namespace engine {
class Camera;
class GameObject;
class LineRenderer;
class Material;
class Mesh;
class Scene;
}  // namespace engine

namespace Game {

class EnvironmentController;

// The flat colours of the game scene's shapes (drawn with the plain unlit shader).
struct GamePalette {
    static constexpr engine::Color background{0.06f, 0.04f, 0.15f, 1.0f};
    // The guides along the lanes and the grid's outline on the rider's plane: dim, behind it all.
    static constexpr engine::Color laneGuide{0.24f, 0.21f, 0.46f, 1.0f};
    static constexpr engine::Color gridOutline{0.38f, 0.34f, 0.66f, 1.0f};
    static constexpr engine::Color riderBody{1.0f, 0.42f, 0.14f, 1.0f};
    static constexpr engine::Color riderHead{1.0f, 0.8f, 0.58f, 1.0f};
    static constexpr engine::Color board{0.96f, 0.96f, 0.9f, 1.0f};
    static constexpr engine::Color laneNote{0.38f, 0.98f, 1.0f, 1.0f};
    static constexpr engine::Color tapNote{0.99f, 0.5f, 1.0f, 1.0f};
    static constexpr engine::Color sodaNote{1.0f, 0.85f, 0.3f, 1.0f};
    static constexpr engine::Color pathNote{0.45f, 1.0f, 0.5f, 1.0f};
    // The road, from its near end to its far end.
    static constexpr engine::Color roadNear{0.35f, 1.0f, 0.55f, 1.0f};
    static constexpr engine::Color roadFar{0.2f, 0.55f, 0.95f, 1.0f};
};

// What a run looks like, made in code from plain meshes and flat colours: the camera, the lanes,
// the rider and the shape of every note kind and of the road. One mesh and one material per
// kind, shared by every object (and pool clone) of that kind. The shapes only show: nothing here
// moves anything, so a headless run plays exactly as before. Main thread only.
class GameShapes {
  public:
    // Behind the rider's plane looking along +z, a little above the centre lane (from the rig,
    // which rests at the origin).
    static constexpr engine::Vector3 kCameraPosition{0.0f, 0.3f, -6.0f};
    static constexpr float kCameraFieldOfView = 60.0f;  // degrees, vertical
    // The render layer of the skin page's preview rider, which only its own camera draws.
    static constexpr int kPreviewLayer = 8;
    // The run GIF's logo: drawn by the GIF camera only.
    static constexpr int kGifLogoLayer = 9;
    // The notes reach the rider's plane at this z (NoteBehaviourBase::z_offset).
    static constexpr float kHitPlaneZ = 0.35f;
    // How far the lane guides run along +z: past where the tap notes (the longest approach)
    // come into view.
    static constexpr float kLaneLength = 40.0f;
    // The cells' edges on both axes (half way between the lanes at -1, 0 and 1, and 1.5 out),
    // and the thickness of the outline's bars there and of the guides at the cells' corners.
    static constexpr float kCellEdges[4] = {-1.5f, -0.5f, 0.5f, 1.5f};
    static constexpr float kOutlineWidth = 0.03f;
    static constexpr float kGuideWidth = 0.035f;
    // Radius of the path roads' tube: the rider's reach (Player.gameSize), so that a road meets
    // the rider where it surfs and its near end stays inside the portrait view.
    static constexpr float kRoadRadius = 1.2f;

    // "CameraRig" at the origin with the camera controller, and under it "Main Camera", tagged
    // "MainCamera": a perspective camera that clears to the background, at kCameraPosition from
    // the rig, with the stack control for the pages' camera. It draws every layer but the
    // preview's.
    static engine::Camera* AddCamera(engine::Scene& scene);
    // "Lanes": the grid's outline (the cells' edges, half way between the lanes and 1.5 out) on
    // the rider's plane, and a guide along +z from there at each of the cells' 16 corners (one
    // mesh in their colours).
    static engine::GameObject* AddLanes(engine::Scene& scene);
    // Where the rider model's head root and board sit, from the rider's position.
    static constexpr engine::Vector3 kRiderHeadOffset{0.0f, 0.27f, 0.0f};
    static constexpr engine::Vector3 kRiderBoardOffset{0.0f, -0.21f, 0.0f};
    // "Model" under the rider: "Body", centred on the rider's position, "Board" under it, each
    // with a material of its own in the palette's colour, and the empty "HeadRoot" over it,
    // where the head skin's model goes (PlayerSkinView).
    static engine::GameObject* AddRider(engine::GameObject* rider);

    // The shape of each note kind, on the note template's view object, drawn with `material`
    // (one of the stage's shared note materials, which every backdrop recolours).
    static void ShowLaneNote(engine::GameObject* view, std::shared_ptr<engine::Material> material);
    static void ShowTapNote(engine::GameObject* view, std::shared_ptr<engine::Material> material);
    static void ShowSodaNote(engine::GameObject* view, std::shared_ptr<engine::Material> material);
    static void ShowPathNote(engine::GameObject* view, std::shared_ptr<engine::Material> material);
    // The road's band: its width and colours, tinted by `material`.
    static void ShowRoad(engine::LineRenderer& line, std::shared_ptr<engine::Material> material);
    // The stage's nine shared note materials in the palette's colours: what the notes show
    // before a backdrop has been entered. Makes the ones that are missing.
    static void PaintNoteMaterials(EnvironmentController& stage);

    // A material of the plain shader in one colour.
    static std::shared_ptr<engine::Material> FlatMaterial(const std::string& name,
                                                          const engine::Color& colour);
    // `mesh` with the shapes' baked light in its vertex colours, and `material`, on `object`.
    static void ShowShaded(engine::GameObject* object, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material);
    // `object` and everything below it on `layer` (the preview rider's models on kPreviewLayer).
    static void SetLayerRecursive(engine::GameObject* object, int layer);
};

}  // namespace Game
