#include "game/run/NoteTemplates.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameShapes.h"
#include "game/notes/NoteBehaviour.h"
#include "game/notes/NoteBehaviour_Path.h"
#include "game/notes/NoteBehaviour_Soda.h"
#include "game/notes/NoteBehaviour_Tap.h"
#include "game/notes/NoteViewOffsetCurve.h"
#include "game/path/PathRoad.h"
#include "game/player/Player.h"
#include "game/run/MainGamePlayData.h"
#include "game/stage/EnvironmentController.h"

namespace Game {

namespace {

template <class T>
T* MakeNote(const std::string& name, const std::string& tag, MainGamePlayData& run,
            Player* player) {
    auto* go = engine::Engine::Current().CreateTemplate(name);
    go->SetTag(tag);
    auto* note = go->AddComponent<T>();
    note->mainGamePlayData = &run;
    note->player = player;
    note->viewRoot.Reset(engine::GameObject::CreateChild("View", go));
    return note;
}

}  // namespace

void NoteTemplates::Create(MainGamePlayData& run, Player* player, EnvironmentController& stage) {
    stage.EnsureMaterials();
    // Lane and tap notes count for the combo and cost a heart when missed.
    auto* lane = MakeNote<NoteBehaviour>("Note", "Note", run, player);
    GameShapes::ShowLaneNote(lane->viewRoot.Get(), stage.NoteBlock_Normal);
    // The lane note shows the hint colour while it is the next one after a note just judged.
    lane->viewRenderer.Reset(lane->viewRoot->GetComponent<engine::MeshRenderer>());
    lane->normalMaterial = stage.NoteBlock_Normal;
    lane->nextHintMaterial = stage.NoteBlock_HintCenter;
    run.noteObjectTemplate = lane;
    auto* tap = MakeNote<NoteBehaviour_Tap>("TapNote", "Note", run, player);
    GameShapes::ShowTapNote(tap->viewRoot.Get(), stage.NoteBlock_TapEdge);
    run.noteObjectTemplate_tap = tap;
    // The soda ring pays coins and bonus points; missing a soda costs nothing.
    auto* soda = MakeNote<NoteBehaviour_Soda>("Soda", "Soda", run, player);
    soda->isCountHit = false;
    soda->isCauseMissing = false;
    GameShapes::ShowSodaNote(soda->viewRoot.Get(), stage.NoteBlock_SodaBox);
    // The sodas come in from above their ring places and settle on them at the rider's plane.
    auto* sodaOffset = soda->viewRoot->AddComponent<NoteViewOffsetCurve>();
    sodaOffset->offset = engine::Vector2(0.0f, 1.0f);
    sodaOffset->offsetScale = 1.5f;
    sodaOffset->far = 25.0f;
    sodaOffset->curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    soda->offsetCurve.Reset(sodaOffset);
    run.sodaObjectTemplate = soda;

    auto* roadObject = engine::Engine::Current().CreateTemplate("PathRoad");
    auto* road = roadObject->AddComponent<PathRoad>();
    road->mainGamePlayData = &run;
    road->minShowTime = 2.0f;
    road->r = GameShapes::kRoadRadius;
    road->viewRoot.Reset(engine::GameObject::CreateChild("View", roadObject));
    road->lineRenderer.Reset(road->viewRoot->AddComponent<engine::LineRenderer>());
    GameShapes::ShowRoad(*road->lineRenderer, stage.NotePath);
    // Path notes add bonus points and combo steps; the road is not part of the full combo.
    auto* pathNote = MakeNote<NoteBehaviour_Path>("PathNote", "Note", run, player);
    pathNote->isCountHit = false;
    pathNote->isCauseMissing = false;
    GameShapes::ShowPathNote(pathNote->viewRoot.Get(), stage.NotePath);
    road->noteBehaviour_Path_Template = pathNote;
    run.pathRoadTemplate = road;
}

}  // namespace Game
