#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "game/GameSceneFixture.h"
#include "game/GameShapes.h"
#include "game/notes/NoteBehaviour.h"
#include "game/notes/NoteBehaviour_Path.h"
#include "game/notes/NoteBehaviour_Soda.h"
#include "game/notes/NoteBehaviour_Tap.h"
#include "game/path/PathRoad.h"
#include "game/run/LevelManager.h"
#include "game/scenekit/GridHint.h"
#include "game/stage/EnvironmentController.h"
#include "game/stage/EnvironmentSet.h"
#include "support/RenderFixture.h"

using testing_support::SaveScreen;

namespace {

using engine::Color;
using engine::Vector3;
using Game::GamePalette;
using Game::GameShapes;
using Game::NoteBehaviourBase;

bool Near(const Color& a, const Color& b, float eps = 2.0f / 255.0f) {
    return std::fabs(a.r - b.r) <= eps && std::fabs(a.g - b.g) <= eps &&
           std::fabs(a.b - b.b) <= eps;
}

std::string Describe(const Color& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// The kinds of note, as their templates and clones are told apart.
enum class Kind { Lane, Tap, Soda, Path };
const char* Name(Kind k) {
    switch (k) {
        case Kind::Lane:
            return "lane";
        case Kind::Tap:
            return "tap";
        case Kind::Soda:
            return "soda";
        case Kind::Path:
            return "path";
    }
    return "?";
}
Kind KindOf(const NoteBehaviourBase& n) {
    if (dynamic_cast<const Game::NoteBehaviour_Tap*>(&n)) return Kind::Tap;
    if (dynamic_cast<const Game::NoteBehaviour_Soda*>(&n)) return Kind::Soda;
    if (dynamic_cast<const Game::NoteBehaviour_Path*>(&n)) return Kind::Path;
    return Kind::Lane;
}
Color ColourOf(Kind k) {
    switch (k) {
        case Kind::Lane:
            return GamePalette::laneNote;
        case Kind::Tap:
            return GamePalette::tapNote;
        case Kind::Soda:
            return GamePalette::sodaNote;
        case Kind::Path:
            return GamePalette::pathNote;
    }
    return {};
}

// The game scene on the shipped content, with a fresh picture pipeline: nothing is drawn unless
// a test asks for a frame.
class GameSceneShapesTest : public game_test::GameSceneTest {
  protected:
    GameSceneShapesTest() { ResetRendering(); }
    ~GameSceneShapesTest() override {
        ResetRendering();
        engine::Screen::Reset();
    }
    static void ResetRendering() { testing_support::ResetRendering(); }

    void Boot() {
        Game::GameScene::Register(E(), Game::GameSceneSettings{});
        E().LoadScene(Game::GameScene::kName);
        run = Game::GameScene::RunData();
        ASSERT_NE(run, nullptr);
        ASSERT_NE(run->player, nullptr);
    }

    // The templates of every note kind.
    std::map<Kind, NoteBehaviourBase*> Templates() const {
        std::map<Kind, NoteBehaviourBase*> out;
        out[Kind::Lane] = dynamic_cast<NoteBehaviourBase*>(run->noteObjectTemplate);
        out[Kind::Tap] = dynamic_cast<NoteBehaviourBase*>(run->noteObjectTemplate_tap);
        out[Kind::Soda] = dynamic_cast<NoteBehaviourBase*>(run->sodaObjectTemplate);
        auto* road = dynamic_cast<Game::PathRoad*>(run->pathRoadTemplate);
        out[Kind::Path] =
            road ? dynamic_cast<NoteBehaviourBase*>(road->noteBehaviour_Path_Template) : nullptr;
        return out;
    }

    // The notes whose view shows this frame.
    std::vector<NoteBehaviourBase*> ShownNotes() {
        std::vector<NoteBehaviourBase*> out;
        for (auto* n : E().FindObjectsOfType<NoteBehaviourBase>()) {
            if (n->viewRoot && n->viewRoot->activeInHierarchy()) out.push_back(n);
        }
        return out;
    }

    static bool OnScreen(const Vector3& s, float margin = 0.0f) {
        return s.z > 0 && s.x >= margin && s.x <= engine::Screen::width() - margin &&
               s.y >= margin && s.y <= engine::Screen::height() - margin;
    }

    // A colour of the 3D picture as the screen shows it under the level's full-screen glows
    // that are on (each blended over what is below by its alpha, in the canvas's order).
    Color SeenThroughGlows(Color c) const {
        auto* level = run ? run->levelManager : nullptr;
        if (!level) return c;
        for (engine::Image* glow : {level->tapGlow.Get(), level->pathGlow.Get()}) {
            if (!glow || !glow->isActiveAndEnabled()) continue;
            const Color g = glow->color();
            c = {c.r + (g.r - c.r) * g.a, c.g + (g.g - c.g) * g.a, c.b + (g.b - c.b) * g.a, 1.0f};
        }
        return c;
    }

    static Color PixelAt(const Vector3& screen) {
        return engine::ScreenPixels::GetPixel(static_cast<int>(screen.x),
                                              static_cast<int>(screen.y));
    }
};

TEST_F(GameSceneShapesTest,
       TheSceneHasAPerspectiveMainCameraBehindTheRidersPlaneLookingAlongTheLanes) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject()->GetName(), "Main Camera");
    EXPECT_FALSE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor, GamePalette::background);
    EXPECT_EQ(camera->targetTexture, nullptr);
    // The rider's plane is in front of it, the far end of the lanes farther along its view.
    const Vector3 rider = camera->WorldToScreenPoint3(Vector3::Zero());
    const Vector3 far = camera->WorldToScreenPoint3({0, 0, GameShapes::kLaneLength});
    EXPECT_NEAR(rider.z, 6.0f, 1e-4f);
    EXPECT_GT(far.z, rider.z);
    EXPECT_LT(far.z, camera->farClipPlane);
    EXPECT_TRUE(OnScreen(rider));
    EXPECT_TRUE(OnScreen(far));
}

TEST_F(GameSceneShapesTest, EveryNoteKindShowsItsOwnShapeAndColourOnItsView) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    std::vector<const engine::Material*> materials;
    for (const auto& [kind, note] : Templates()) {
        SCOPED_TRACE(Name(kind));
        ASSERT_NE(note, nullptr);
        auto* view = note->viewRoot.Get();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetName(), "View");
        auto* filter = view->GetComponent<engine::MeshFilter>();
        auto* renderer = view->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(filter, nullptr);
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(filter->mesh, nullptr);
        EXPECT_GT(filter->mesh->vertexCount(), 0);
        EXPECT_FALSE(filter->mesh->triangles().empty());
        ASSERT_NE(renderer->material, nullptr);
        EXPECT_EQ(renderer->material->shader, nullptr);  // the plain shader
        EXPECT_EQ(renderer->material->color(), ColourOf(kind));
        EXPECT_FALSE(Near(renderer->material->color(), GamePalette::background));
        materials.push_back(renderer->material.get());
    }
    ASSERT_EQ(materials.size(), 4u);
    for (size_t i = 0; i < materials.size(); ++i) {
        for (size_t j = i + 1; j < materials.size(); ++j)
            EXPECT_FALSE(Near(materials[i]->color(), materials[j]->color(), 0.1f)) << i << " " << j;
    }
    auto* road = dynamic_cast<Game::PathRoad*>(run->pathRoadTemplate);
    ASSERT_NE(road, nullptr);
    auto* line = road->lineRenderer.Get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->gameObject(), road->viewRoot.Get());
    EXPECT_GT(line->startWidth, 0.1f);
    EXPECT_GT(line->endWidth, 0.1f);
    EXPECT_EQ(line->startColor, GamePalette::roadNear);
    EXPECT_EQ(line->endColor, GamePalette::roadFar);
    EXPECT_FALSE(line->useWorldSpace);  // the road moves its own object toward the rider
}

TEST_F(GameSceneShapesTest, TheLanesOutlineTheGridAndRunToTheFarEndClearOfTheNotesChannels) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    auto* lanes = E().FindGameObject("Lanes");
    ASSERT_NE(lanes, nullptr);
    auto* filter = lanes->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->mesh, nullptr);
    ASSERT_NE(lanes->GetComponent<engine::MeshRenderer>(), nullptr);
    const auto& mesh = *filter->mesh;
    ASSERT_EQ(mesh.colors().size(), mesh.vertices().size());
    float zMin = 1e9f, zMax = -1e9f;
    int guide = 0, outline = 0;
    for (size_t i = 0; i < mesh.vertices().size(); ++i) {
        const Vector3 v = lanes->transform()->position() + mesh.vertices()[i];
        zMin = std::fmin(zMin, v.z);
        zMax = std::fmax(zMax, v.z);
        EXPECT_LE(std::fabs(v.x), 1.6f) << i;
        EXPECT_LE(std::fabs(v.y), 1.6f) << i;
        // A note (half a unit wide at most, on a lane at -1, 0 or 1) flies through no line.
        for (float lx : {-1.0f, 0.0f, 1.0f}) {
            for (float ly : {-1.0f, 0.0f, 1.0f}) {
                EXPECT_GE(std::fmax(std::fabs(v.x - lx), std::fabs(v.y - ly)), 0.45f)
                    << "vertex " << i << " in the channel of lane " << lx << ", " << ly;
            }
        }
        const Color c = mesh.colors()[i];
        if (c == GamePalette::laneGuide) ++guide;
        if (c == GamePalette::gridOutline) ++outline;
    }
    EXPECT_EQ(guide + outline, mesh.vertexCount());
    EXPECT_GT(guide, 0);
    EXPECT_GT(outline, 0);
    // From the rider's plane (where the notes arrive) to the far end.
    EXPECT_NEAR(zMin, GameShapes::kHitPlaneZ, 0.05f);
    EXPECT_NEAR(zMax, GameShapes::kHitPlaneZ + GameShapes::kLaneLength, 0.05f);
}

TEST_F(GameSceneShapesTest, TheRiderModelFollowsTheRiderAndStaysOnScreenAcrossItsReach) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto* rider = run->player->transform();
    auto* model = rider->gameObject()->GetComponentInChildren<engine::MeshFilter>();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->mesh, nullptr);
    ASSERT_NE(model->GetComponent<engine::MeshRenderer>(), nullptr);
    const float reach = run->player->gameSize.x;
    ASSERT_FLOAT_EQ(reach, 1.2f);
    for (const Vector3& at :
         {Vector3(0, 0, 0), Vector3(reach, reach, 0), Vector3(-reach, reach, 0),
          Vector3(reach, -reach, 0), Vector3(-reach, -reach, 0), Vector3(0.4f, -0.7f, 0)}) {
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
        rider->SetPosition(at);
        EXPECT_EQ(model->transform()->position(), at);
        // Every vertex of the body, head and board is in view, a few pixels in.
        for (const auto& v : model->mesh->vertices())
            ASSERT_TRUE(OnScreen(camera->WorldToScreenPoint3(at + v), 4.0f));
    }
}

TEST_F(GameSceneShapesTest, ClonesShowTheirKindsShapeAndTheRiderStaysInViewThroughARun) {
    const auto templates = [this] {
        // Filled on the first frame: the templates are made with the scene.
        return Templates();
    };
    std::map<Kind, NoteBehaviourBase*> kinds;
    std::map<Kind, int> shown;
    int offScreen = 0, frames = 0, mismatched = 0;
    onFrame = [&] {
        if (kinds.empty()) kinds = templates();
        auto* camera = engine::Camera::main();
        if (!camera || !app->IsInGame()) return;
        ++frames;
        if (!OnScreen(camera->WorldToScreenPoint3(run->player->transform()->position()), 4.0f))
            ++offScreen;
        for (auto* note : ShownNotes()) {
            const Kind kind = KindOf(*note);
            ++shown[kind];
            auto* original = kinds[kind];
            auto* filter = note->viewRoot->GetComponent<engine::MeshFilter>();
            auto* renderer = note->viewRoot->GetComponent<engine::MeshRenderer>();
            auto* want = original->viewRoot->GetComponent<engine::MeshFilter>();
            auto* wantRenderer = original->viewRoot->GetComponent<engine::MeshRenderer>();
            // A lane note marked as the next one draws with the template's hint material.
            auto* lane = dynamic_cast<Game::NoteBehaviour*>(original);
            const bool material =
                renderer && (renderer->material == wantRenderer->material ||
                             (lane && renderer->material == lane->nextHintMaterial));
            if (note == original || !filter || !renderer || filter->mesh != want->mesh ||
                !material || !renderer->isActiveAndEnabled())
                ++mismatched;
        }
    };
    ASSERT_TRUE(Play("EDM_A_01", true));
    EXPECT_GT(frames, 60 * 30);
    EXPECT_EQ(offScreen, 0);
    EXPECT_EQ(mismatched, 0);
    for (Kind k : {Kind::Lane, Kind::Soda, Kind::Path}) EXPECT_GT(shown[k], 0) << Name(k);
    // A headless run draws nothing.
    EXPECT_EQ(engine::RenderPipeline::framesDrawn(), 0);
}

// Screen-space checks of what may stand in front of a probed point, from the model's positions.
struct Occluders {
    const engine::Camera* camera;
    // Within `slack` pixels of the segment a-b (world points) drawn `halfWidth` world units
    // thick, measured at its nearer end.
    bool NearSegment(const Vector3& pixel, const Vector3& a, const Vector3& b, float halfWidth,
                     float slack = 3.0f) const {
        const Vector3 sa = camera->WorldToScreenPoint3(a), sb = camera->WorldToScreenPoint3(b);
        const float dx = sb.x - sa.x, dy = sb.y - sa.y;
        const float len2 = dx * dx + dy * dy;
        float t = len2 > 0 ? ((pixel.x - sa.x) * dx + (pixel.y - sa.y) * dy) / len2 : 0.0f;
        t = std::fmax(0.0f, std::fmin(1.0f, t));
        const float d = std::hypot(pixel.x - (sa.x + t * dx), pixel.y - (sa.y + t * dy));
        const float pixelsPerUnit = static_cast<float>(engine::Screen::height()) * 0.5f /
                                    std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f) /
                                    std::fmin(sa.z, sb.z);
        return d <= halfWidth * pixelsPerUnit + slack;
    }
    // Inside the screen box of the points (world), grown by `slack` pixels.
    bool InsideBox(const Vector3& pixel, const std::vector<Vector3>& points,
                   float slack = 3.0f) const {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& p : points) {
            const Vector3 s = camera->WorldToScreenPoint3(p);
            x0 = std::fmin(x0, s.x), y0 = std::fmin(y0, s.y);
            x1 = std::fmax(x1, s.x), y1 = std::fmax(y1, s.y);
        }
        return pixel.x >= x0 - slack && pixel.x <= x1 + slack && pixel.y >= y0 - slack &&
               pixel.y <= y1 + slack;
    }
    // The lanes' lines between the rider's plane and depth z.
    bool BehindALaneLine(const Vector3& pixel, float z) const {
        const float plane = GameShapes::kHitPlaneZ;
        for (float e : GameShapes::kCellEdges) {
            if (NearSegment(pixel, {e, -1.5f, plane}, {e, 1.5f, plane},
                            GameShapes::kOutlineWidth * 0.5f) ||
                NearSegment(pixel, {-1.5f, e, plane}, {1.5f, e, plane},
                            GameShapes::kOutlineWidth * 0.5f))
                return true;
            for (float f : GameShapes::kCellEdges) {
                if (NearSegment(pixel, {e, f, plane}, {e, f, z}, GameShapes::kGuideWidth * 0.5f))
                    return true;
            }
        }
        return false;
    }
};

// Where a note kind is probed, from its position: the soda ring has a hole in its middle.
Vector3 ProbeOffset(Kind k) {
    return k == Kind::Soda ? Vector3(0.235f, 0, 0) : Vector3::Zero();
}

// Frames drawn every fifth of a second of the run clock, each probed where the model puts
// things: the rider's body at the rider's position (when no note has flown past the rider's
// plane to hide it), every note that has grown to its size at its position (when the model says
// that nothing stands in front of that point: the rider, a nearer note, a lane line), and the
// background in the upper corners. Probes wait while a road shows: its band crosses the picture.
TEST_F(GameSceneShapesTest, APictureOfTheRunShowsTheRiderAndTheNotesWhereTheModelPutsThem) {
    ASSERT_TRUE(engine::GraphicsDevice::available()) << "this machine has no OpenGL";
    engine::Screen::SetResolution(540, 960);
    bool requested = false;
    float nextShot = 0.5f;
    int riderProbes = 0, backgroundProbes = 0, saved = 0, savedRoads = 0, shots = 0;
    std::map<Kind, int> noteProbes;
    std::vector<std::string> wrong;
    onFrame = [&] {
        if (!app->IsInGame() || !Game::MainGamePlayData::isGameReady) return;
        auto* camera = engine::Camera::main();
        if (!camera) return;
        if (!requested) {
            if (run->gameTimeCounter >= nextShot) {
                // The stage's bloom would brighten every colour by its blurred neighbourhood:
                // off for these probes (the stage's own tests probe it).
                engine::Shader::SetGlobalColor(Game::EnvironmentController::globalBloomColorID(),
                                               Color(0, 0, 0, 0));
                engine::RenderPipeline::RequestScreen();
                requested = true;
                nextShot += 0.2f;
                ++shots;
            }
            return;
        }
        requested = false;
        const std::string at = "at " + std::to_string(run->gameTimeCounter) + " s: ";
        for (auto* road : E().FindObjectsOfType<Game::PathRoad>()) {
            if (road->viewRoot && road->viewRoot->activeInHierarchy()) {
                if (savedRoads < 4) SaveScreen("road-" + std::to_string(savedRoads++));
                return;
            }
        }
        const Occluders in{camera};
        const auto notes = ShownNotes();
        const Vector3 rider = run->player->transform()->position();
        bool riderClear = true;
        for (auto* n : notes) riderClear = riderClear && n->transform()->position().z >= 0.35f;
        if (riderClear) {
            ++riderProbes;
            const Color c = PixelAt(camera->WorldToScreenPoint3(rider));
            if (!Near(c, SeenThroughGlows(GamePalette::riderBody)))
                wrong.push_back(at + "the rider's pixel is " + Describe(c));
        }
        std::vector<Vector3> riderPoints;
        // Every part of the rider model: body, board and the head skin's model.
        for (auto* part : run->player->gameObject()->GetComponentsInChildren<engine::MeshFilter>())
            for (const auto& v : part->mesh->vertices())
                riderPoints.push_back(part->transform()->TransformPoint(v));
        bool nearNote = false;
        for (auto* n : notes) {
            // Where its shape is drawn: the view, which a soda's offset moves off the note.
            const Vector3 p = n->viewRoot->transform()->position();
            if (p.z < 1.0f || n->transform()->localScale().x < 0.99f) continue;
            const Kind kind = KindOf(*n);
            const Vector3 pixel = camera->WorldToScreenPoint3(p + ProbeOffset(kind));
            if (!OnScreen(pixel, 3.0f) || in.InsideBox(pixel, riderPoints) ||
                in.BehindALaneLine(pixel, p.z))
                continue;
            bool hidden = false;
            for (auto* other : notes) {
                const Vector3 q = other->viewRoot->transform()->position();
                if (other == n || q.z >= p.z) continue;
                // Every note shape, turned any way about z, fits in a box 1.2 across and 0.6
                // deep.
                const float front = q.z - 0.3f;
                hidden = hidden || in.InsideBox(pixel, {{q.x - 0.6f, q.y - 0.6f, front},
                                                        {q.x + 0.6f, q.y + 0.6f, front}});
            }
            // A lane hint of the stage that shows draws over what lies behind it.
            for (auto* hint : E().FindObjectsOfType<Game::GridHint>()) {
                if (hint->CurrentColor().a <= 0.0f) continue;
                const Vector3 q = hint->transform()->position();
                hidden = hidden || in.InsideBox(pixel, {{q.x - 0.45f, q.y - 0.45f, q.z},
                                                        {q.x + 0.45f, q.y + 0.45f, q.z}});
            }
            if (hidden) continue;
            ++noteProbes[kind];
            nearNote = nearNote || p.z < 10.0f;
            const Color c = PixelAt(pixel);
            // The colour of the stage's shared material the note's view draws with.
            auto* view = n->viewRoot->GetComponent<engine::MeshRenderer>();
            const Color want = view && view->material ? view->material->color() : ColourOf(kind);
            if (!Near(c, SeenThroughGlows(want)))
                wrong.push_back(at + "the " + std::string(Name(kind)) + " note at z " +
                                std::to_string(p.z) + " shows " + Describe(c));
        }
        // The upper corners show the backdrop's layer of the current step (the camera's
        // background without a backdrop), unless a step's transition is wiping the layers.
        Color background = GamePalette::background;
        auto* set =
            run->environmentController ? run->environmentController->currentSet.Get() : nullptr;
        if (set && set->bgTransitionTween.IsActive()) return;
        if (set && !set->stepBGMasks.empty()) {
            auto* mask = set->stepBGMasks[static_cast<size_t>(set->lastIndex())].Get();
            auto* layer = mask ? mask->GetComponentInChildren<engine::SpriteRenderer>() : nullptr;
            if (layer) background = layer->color;
        }
        ++backgroundProbes;
        const int w = engine::Screen::width(), h = engine::Screen::height();
        for (const Vector3& corner : {Vector3(2, h - 3, 0), Vector3(w - 3, h - 3, 0)}) {
            const Color c = PixelAt(corner);
            if (!Near(c, SeenThroughGlows(background)))
                wrong.push_back(at + "the corner's pixel is " + Describe(c));
        }
        if (nearNote && saved < 6) SaveScreen("run-" + std::to_string(saved++));
    };
    ASSERT_TRUE(Play("EDM_B_01", true));
    for (const auto& w : wrong) ADD_FAILURE() << w;
    EXPECT_GE(riderProbes, 50);
    EXPECT_GE(backgroundProbes, 50);
    EXPECT_GE(noteProbes[Kind::Lane], 20);
    EXPECT_GE(noteProbes[Kind::Soda], 3);
    EXPECT_GE(noteProbes[Kind::Tap], 1);
    // Only the frames asked for were drawn.
    EXPECT_EQ(engine::RenderPipeline::framesDrawn(), shots);
}

}  // namespace

TEST_F(GameSceneShapesTest, ARoadComingUpToTheRiderIsInViewAndShowsItsColours) {
    ASSERT_TRUE(engine::GraphicsDevice::available()) << "this machine has no OpenGL";
    engine::Screen::SetResolution(540, 960);
    int bandProbes = 0, noteProbes = 0, offScreen = 0, shots = 0, saved = 0;
    bool requested = false;
    std::vector<std::string> wrong;
    // The band's colour runs from its near colour to its far one along the line, times the
    // colour of the stage's path material; the path notes on it are spheres in that material's
    // colour, lit from one side.
    Color tint = Color::White(), noteColour = GamePalette::pathNote;
    auto isBand = [this, &tint](const Color& c) {
        const Color a = GamePalette::roadNear, b = GamePalette::roadFar;
        for (int k = 0; k <= 50; ++k) {
            const float t = static_cast<float>(k) / 50.0f;
            const Color want{(a.r + (b.r - a.r) * t) * tint.r, (a.g + (b.g - a.g) * t) * tint.g,
                             (a.b + (b.b - a.b) * t) * tint.b, 1.0f};
            if (Near(c, SeenThroughGlows(want), 4.0f / 255.0f)) return true;
        }
        return false;
    };
    auto isPathNote = [this, &noteColour](const Color& c) {
        const Color n = noteColour;
        for (int k = 20; k <= 100; ++k) {
            const float s = static_cast<float>(k) / 100.0f;
            if (Near(c, SeenThroughGlows({n.r * s, n.g * s, n.b * s, 1.0f}), 4.0f / 255.0f))
                return true;
        }
        return false;
    };
    onFrame = [&] {
        if (!app->IsInGame() || !Game::MainGamePlayData::isGameReady) return;
        auto* camera = engine::Camera::main();
        if (!camera) return;
        // The shown roads' lines every quarter unit from 0.5 to 6 units in front of the rider.
        std::vector<Vector3> near;
        for (auto* road : E().FindObjectsOfType<Game::PathRoad>()) {
            if (!road->viewRoot || !road->viewRoot->activeInHierarchy() || !road->lineRenderer)
                continue;
            const Vector3 origin = road->viewRoot->transform()->position();
            // The band and its notes draw with the same shared material.
            if (road->lineRenderer->material)
                tint = noteColour = road->lineRenderer->material->color();
            for (float z = 0.5f; z <= 6.0f; z += 0.25f) {
                Vector3 p;
                // (Before its first point the line answers that point: not a point at z.)
                if (Game::PathRoad::LinePositionAt(road->lineRenderer->positions(), z - origin.z,
                                                   p) &&
                    std::fabs(origin.z + p.z - z) < 0.01f)
                    near.push_back(origin + p);
            }
        }
        if (near.empty()) {
            requested = false;
            return;
        }
        if (!requested) {
            // The stage's bloom would brighten the band by its blurred neighbourhood: off here.
            engine::Shader::SetGlobalColor(Game::EnvironmentController::globalBloomColorID(),
                                           Color(0, 0, 0, 0));
            engine::RenderPipeline::RequestScreen();
            requested = true;
            ++shots;
            return;
        }
        requested = false;
        if (saved < 3) SaveScreen("road-near-" + std::to_string(saved++));
        const std::string at = "at " + std::to_string(run->gameTimeCounter) + " s: ";
        const Occluders in{camera};
        std::vector<Vector3> riderPoints;
        // Every part of the rider model: body, board and the head skin's model.
        for (auto* part : run->player->gameObject()->GetComponentsInChildren<engine::MeshFilter>())
            for (const auto& v : part->mesh->vertices())
                riderPoints.push_back(part->transform()->TransformPoint(v));
        for (const Vector3& w : near) {
            const Vector3 pixel = camera->WorldToScreenPoint3(w);
            if (!OnScreen(pixel, 3.0f)) {
                ++offScreen;
                wrong.push_back(at + "the road at z " + std::to_string(w.z) + " is off screen");
                continue;
            }
            if (in.InsideBox(pixel, riderPoints) || in.BehindALaneLine(pixel, w.z)) continue;
            const Color c = PixelAt(pixel);
            if (isBand(c)) {
                ++bandProbes;
            } else if (isPathNote(c)) {
                ++noteProbes;
            } else {
                wrong.push_back(at + "the road at z " + std::to_string(w.z) + " shows " +
                                Describe(c));
            }
        }
    };
    ASSERT_TRUE(Play("EDM_A_01", true));
    for (const auto& w : wrong) ADD_FAILURE() << w;
    EXPECT_EQ(offScreen, 0);
    EXPECT_GE(shots, 20);
    // Mostly the band itself.
    EXPECT_GE(bandProbes, 100);
    EXPECT_GT(bandProbes, noteProbes);
}
