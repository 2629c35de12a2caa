#include "game/GameShapes.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraStackControl.h"
#include "game/stage/EnvironmentController.h"

namespace Game {

namespace {

// A material of the plain shader in one colour.
std::shared_ptr<engine::Material> Flat(const std::string& name, const engine::Color& colour) {
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(colour);
    return material;
}

// Bakes a little light into the vertex colours (white where there are none), so that solid
// shapes read as solid under the unlit shader: what faces the camera keeps its full colour (up to
// about 30 degrees off), sides and tops fall to about half. The mesh is returned.
std::shared_ptr<engine::Mesh> Shaded(std::shared_ptr<engine::Mesh> mesh) {
    std::vector<engine::Color> colours = mesh->colors();
    colours.resize(mesh->vertices().size(), engine::Color::White());
    for (size_t i = 0; i < colours.size(); ++i) {
        const engine::Vector3 n =
            i < mesh->normals().size() ? mesh->normals()[i] : engine::Vector3(0, 0, -1);
        float light = 0.45f + 0.65f * std::max(0.0f, -n.z) + 0.15f * n.y;
        light = std::clamp(light, 0.0f, 1.0f);
        const engine::Color c = colours[i];
        colours[i] = engine::Color(c.r * light, c.g * light, c.b * light, c.a);
    }
    mesh->SetColors(std::move(colours));
    return mesh;
}

// The mesh and material on `object` itself.
void Show(engine::GameObject* object, std::shared_ptr<engine::Mesh> mesh,
          std::shared_ptr<engine::Material> material) {
    object->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    object->AddComponent<engine::MeshRenderer>()->material = std::move(material);
}

}  // namespace

engine::Camera* GameShapes::AddCamera(engine::Scene& scene) {
    // The rig sits at the origin, where the camera controller moves and tilts it during a run
    // and the level effects shake it; the camera keeps its place relative to the rig.
    auto* rig = engine::GameObject::Create("CameraRig", &scene);
    auto* controller = rig->AddComponent<CameraController>();
    auto* object = engine::GameObject::CreateChild("Main Camera", rig);
    object->SetTag("MainCamera");
    object->transform()->SetLocalPosition(kCameraPosition);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographic = false;
    camera->fieldOfView = kCameraFieldOfView;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 100.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = GamePalette::background;
    camera->cullingMask = ~((1 << kPreviewLayer) | (1 << kGifLogoLayer));
    controller->defaultCam.Reset(camera);
    // The pages' camera, once the screens have one, draws over this one.
    object->AddComponent<CameraStackControl>();
    return camera;
}

engine::GameObject* GameShapes::AddLanes(engine::Scene& scene) {
    // One object for the lot: the scene steps every object's components each frame.
    std::vector<engine::PrimitiveMesh::Part> parts;
    // Along +z at every corner of the cells: the notes fly down the middle of these channels,
    // clear of the guides.
    auto guide = engine::PrimitiveMesh::Box({kGuideWidth, kGuideWidth, kLaneLength});
    for (float y : kCellEdges) {
        for (float x : kCellEdges)
            parts.push_back(
                {guide, {x, y, kHitPlaneZ + kLaneLength * 0.5f}, GamePalette::laneGuide});
    }
    // The outline on the rider's plane: four upright and four level bars.
    constexpr float kBar = kOutlineWidth, kSpan = 3.0f + kBar;
    auto upright = engine::PrimitiveMesh::Box({kBar, kSpan, kBar});
    auto level = engine::PrimitiveMesh::Box({kSpan, kBar, kBar});
    for (float edge : kCellEdges) {
        parts.push_back({upright, {edge, 0.0f, kHitPlaneZ}, GamePalette::gridOutline});
        parts.push_back({level, {0.0f, edge, kHitPlaneZ}, GamePalette::gridOutline});
    }
    auto* lanes = engine::GameObject::Create("Lanes", &scene);
    // The colours are the vertices'; the material leaves them as they are.
    Show(lanes, engine::PrimitiveMesh::Combine(parts, "Lanes"),
         Flat("Lanes", engine::Color::White()));
    return lanes;
}

engine::GameObject* GameShapes::AddRider(engine::GameObject* rider) {
    auto* model = engine::GameObject::CreateChild("Model", rider);
    // Each part its own object and material, so a skin can paint the body and the board and
    // put a head on the head root. The board is long along the way the rider goes, so the camera
    // behind sees it end on, a little from above.
    auto* body = engine::GameObject::CreateChild("Body", model);
    Show(body, Shaded(engine::PrimitiveMesh::Cylinder(0.13f, 0.34f, 12)),
         Flat("RiderBody", GamePalette::riderBody));
    auto* board = engine::GameObject::CreateChild("Board", model);
    board->transform()->SetLocalPosition(kRiderBoardOffset);
    Show(board, Shaded(engine::PrimitiveMesh::Box({0.34f, 0.05f, 0.9f})),
         Flat("RiderBoard", GamePalette::board));
    engine::GameObject::CreateChild("HeadRoot", model)
        ->transform()
        ->SetLocalPosition(kRiderHeadOffset);
    return model;
}

void GameShapes::ShowLaneNote(engine::GameObject* view,
                              std::shared_ptr<engine::Material> material) {
    Show(view, Shaded(engine::PrimitiveMesh::Cube(0.55f)), std::move(material));
}

void GameShapes::ShowTapNote(engine::GameObject* view, std::shared_ptr<engine::Material> material) {
    // A flat square plate: the note's spin turns it as it flies.
    Show(view, Shaded(engine::PrimitiveMesh::Box({0.8f, 0.8f, 0.08f})), std::move(material));
}

void GameShapes::ShowSodaNote(engine::GameObject* view,
                              std::shared_ptr<engine::Material> material) {
    Show(view, engine::PrimitiveMesh::Ring(0.17f, 0.3f, 24), std::move(material));
}

void GameShapes::ShowPathNote(engine::GameObject* view,
                              std::shared_ptr<engine::Material> material) {
    Show(view, Shaded(engine::PrimitiveMesh::Sphere(0.18f, 8, 5)), std::move(material));
}

void GameShapes::ShowRoad(engine::LineRenderer& line, std::shared_ptr<engine::Material> material) {
    line.startWidth = 0.3f;
    line.endWidth = 0.3f;
    line.startColor = GamePalette::roadNear;
    line.endColor = GamePalette::roadFar;
    line.material = std::move(material);
}

std::shared_ptr<engine::Material> GameShapes::FlatMaterial(const std::string& name,
                                                           const engine::Color& colour) {
    return Flat(name, colour);
}

void GameShapes::SetLayerRecursive(engine::GameObject* object, int layer) {
    object->SetLayer(layer);
    auto* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i)
        SetLayerRecursive(t->GetChild(i)->gameObject(), layer);
}

void GameShapes::ShowShaded(engine::GameObject* object, std::shared_ptr<engine::Mesh> mesh,
                            std::shared_ptr<engine::Material> material) {
    Show(object, Shaded(std::move(mesh)), std::move(material));
}

void GameShapes::PaintNoteMaterials(EnvironmentController& stage) {
    stage.EnsureMaterials();
    const struct {
        const char* name;
        engine::Color colour;
    } paints[] = {
        {"NoteBlock_Arrow", engine::Color::White()},
        {"NoteBlock_HintCenter", GamePalette::laneNote},
        {"NoteBlock_HintSoda", GamePalette::sodaNote},
        {"NoteBlock_Normal", GamePalette::laneNote},
        {"NoteBlock_Num", engine::Color::White()},
        {"NoteBlock_SodaBox", GamePalette::sodaNote},
        {"NoteBlock_TapCenter", GamePalette::tapNote},
        {"NoteBlock_TapEdge", GamePalette::tapNote},
        // The road's band multiplies its own colours by this one.
        {"NotePath", GamePalette::pathNote},
    };
    for (const auto& paint : paints) (*stage.SharedMaterial(paint.name))->SetColor(paint.colour);
}

}  // namespace Game
