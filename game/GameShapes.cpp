#include "game/GameShapes.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"

namespace Game {

namespace {

// A material of the plain shader in one colour.
std::shared_ptr<engine::Material> Flat(const std::string& name, const engine::Color& colour) {
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(colour);
    return material;
}

// The mesh and material on `object` itself.
void Show(engine::GameObject* object, std::shared_ptr<engine::Mesh> mesh,
          std::shared_ptr<engine::Material> material) {
    object->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    object->AddComponent<engine::MeshRenderer>()->material = std::move(material);
}

// A child of `parent` at `local` showing the mesh in the material.
engine::GameObject* Part(const std::string& name, engine::GameObject* parent,
                         const engine::Vector3& local, std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material) {
    auto* part = engine::GameObject::CreateChild(name, parent);
    part->transform()->SetLocalPosition(local);
    Show(part, std::move(mesh), std::move(material));
    return part;
}

}  // namespace

engine::Camera* GameShapes::AddCamera(engine::Scene& scene) {
    auto* object = engine::GameObject::Create("Main Camera", &scene);
    object->SetTag("MainCamera");
    object->transform()->SetPosition(kCameraPosition);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographic = false;
    camera->fieldOfView = kCameraFieldOfView;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 100.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = GamePalette::background;
    return camera;
}

engine::GameObject* GameShapes::AddLanes(engine::Scene& scene) {
    auto* lanes = engine::GameObject::Create("Lanes", &scene);
    auto guideMaterial = Flat("LaneGuide", GamePalette::laneGuide);
    auto guide = engine::PrimitiveMesh::Box({0.035f, 0.035f, kLaneLength});
    guide->name = "LaneGuide";
    for (float y : kLanes) {
        for (float x : kLanes) {
            Part("Guide", lanes, {x, y, kHitPlaneZ + kLaneLength * 0.5f}, guide, guideMaterial);
        }
    }
    // The cells' edges: four upright and four level bars, the outer ones at +/-1.5.
    auto outlineMaterial = Flat("GridOutline", GamePalette::gridOutline);
    constexpr float kBar = 0.03f, kSpan = 3.0f + kBar;
    auto upright = engine::PrimitiveMesh::Box({kBar, kSpan, kBar});
    auto level = engine::PrimitiveMesh::Box({kSpan, kBar, kBar});
    for (float edge : {-1.5f, -0.5f, 0.5f, 1.5f}) {
        Part("Edge", lanes, {edge, 0.0f, kHitPlaneZ}, upright, outlineMaterial);
        Part("Edge", lanes, {0.0f, edge, kHitPlaneZ}, level, outlineMaterial);
    }
    return lanes;
}

engine::GameObject* GameShapes::AddRider(engine::GameObject* rider) {
    auto* model = engine::GameObject::CreateChild("Model", rider);
    Part("Body", model, {0.0f, 0.0f, 0.0f}, engine::PrimitiveMesh::Cylinder(0.13f, 0.34f, 12),
         Flat("RiderBody", GamePalette::riderBody));
    Part("Head", model, {0.0f, 0.27f, 0.0f}, engine::PrimitiveMesh::Sphere(0.12f, 10, 6),
         Flat("RiderHead", GamePalette::riderHead));
    // Long along the way the rider goes, so the camera behind sees it end on, a little from
    // above.
    Part("Board", model, {0.0f, -0.21f, 0.0f}, engine::PrimitiveMesh::Box({0.34f, 0.05f, 0.9f}),
         Flat("Board", GamePalette::board));
    return model;
}

void GameShapes::ShowLaneNote(engine::GameObject* view) {
    Show(view, engine::PrimitiveMesh::Cube(0.5f), Flat("LaneNote", GamePalette::laneNote));
}

void GameShapes::ShowTapNote(engine::GameObject* view) {
    // A flat square plate: the note's spin turns it as it flies.
    Show(view, engine::PrimitiveMesh::Box({0.8f, 0.8f, 0.08f}),
         Flat("TapNote", GamePalette::tapNote));
}

void GameShapes::ShowSodaNote(engine::GameObject* view) {
    Show(view, engine::PrimitiveMesh::Ring(0.17f, 0.3f, 24),
         Flat("SodaNote", GamePalette::sodaNote));
}

void GameShapes::ShowPathNote(engine::GameObject* view) {
    Show(view, engine::PrimitiveMesh::Sphere(0.18f, 8, 5), Flat("PathNote", GamePalette::pathNote));
}

void GameShapes::ShowRoad(engine::LineRenderer& line) {
    line.startWidth = 0.3f;
    line.endWidth = 0.3f;
    line.startColor = GamePalette::roadNear;
    line.endColor = GamePalette::roadFar;
    // The band takes its colours from its vertices alone.
    line.material = Flat("Road", engine::Color::White());
}

}  // namespace Game
