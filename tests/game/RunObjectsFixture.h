#pragma once
#include <memory>
#include <string>

#include "GameFixture.h"
#include "engine/Input.h"
#include "engine/ui/Screen.h"
#include "game/notes/NoteAgent.h"
#include "game/notes/NoteBehaviour.h"
#include "game/notes/NoteBehaviour_Path.h"
#include "game/notes/NoteBehaviour_Soda.h"
#include "game/notes/NoteBehaviour_Tap.h"
#include "game/path/PathRoad.h"
#include "game/player/Player.h"
#include "game/run/MainGamePlayData.h"
#include "game/songs/RuntimeSongData.h"
#include "support/IdleRunData.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"

namespace game_test {

// A run scene: run data (show time 1.5 s), a rider that reaches every lane, and helpers that
// make note and road templates wired to both.
class RunObjectsTest : public GameTest {
  protected:
    RunObjectsTest() {
        scene = E().CreateScene("Run");
        E().SetActiveScene(scene);
        run = std::make_shared<Game::MainGamePlayData>();
        run->note_minShowTime = 1.5f;
        run->gameTimeCounter = 0.0f;
        auto* rider = engine::GameObject::Create("Rider", scene);
        player = rider->AddComponent<Game::Player>();
        player->mainGamePlayData = run.get();
        player->gameSize = engine::Vector2(1.5f, 1.5f);
        run->player = player;
        Game::MainGamePlayData::isGameReady = true;
    }
    // While the run data and the scene are still there.
    ~RunObjectsTest() override { Game::GameStatics::Reset(); }

    // A note template with a view child, tagged, wired to the run data and the rider.
    template <class T>
    T* MakeNoteTemplate(const std::string& name, const std::string& tag = "Note") {
        auto* go = E().CreateTemplate(name);
        go->SetTag(tag);
        auto* note = go->AddComponent<T>();
        note->mainGamePlayData = run.get();
        note->player = player;
        note->viewRoot.Reset(engine::GameObject::CreateChild("View", go));
        return note;
    }

    // A road template with a line, a view child and its path note template.
    Game::PathRoad* MakeRoadTemplate() {
        auto* go = E().CreateTemplate("PathRoad");
        auto* road = go->AddComponent<Game::PathRoad>();
        road->mainGamePlayData = run.get();
        road->viewRoot.Reset(engine::GameObject::CreateChild("View", go));
        road->lineRenderer.Reset(road->viewRoot->AddComponent<engine::LineRenderer>());
        road->noteBehaviour_Path_Template = MakeNoteTemplate<Game::NoteBehaviour_Path>("PathNote");
        return road;
    }

    // Takes a note object of the template from its pool and initialises it.
    template <class T>
    T* Take(Game::NoteBehaviourBase* template_, float beat, const engine::Vector3& at) {
        auto* note = QuillbeamGames::ObjectPoolManager::GetObject<T>(
            template_, engine::Vector3::Zero(), engine::Quaternion::Identity(), nullptr);
        note->Init(beat, at);
        return note;
    }

    // Boots the game scene with a run data whose play never ends and starts a run. The rider is
    // made again in the game scene; make templates after this.
    QuillbeamGames::GameSystem::ApplicationController* StartGameApp() {
        engine::TypeRegistry::Global()
            .Class<IdleRunData>("Test.IdleRunData")
            .Base<QuillbeamGames::GameSystem::AssetGamePlayData>();
        auto* app = Boot({std::make_shared<IdleRunData>()});
        auto* rider = engine::GameObject::Create("Rider");
        player = rider->AddComponent<Game::Player>();
        player->mainGamePlayData = run.get();
        player->gameSize = engine::Vector2(1.5f, 1.5f);
        run->player = player;
        // The run data is the test's own, not the scene's: it is given the application
        // controller as injection gives it to the scene's run data (its run controller stays
        // empty unless a test hands it one).
        run->SetApplicationController(app);
        E().Step(1.0f / 60.0f);  // the application task's first step enters the lobby
        app->StartGame();
        return app;
    }

    using IdleRunData = testing_support::IdleRunData;

    void SetRider(float x, float y) {
        player->transform()->SetPosition(engine::Vector3(x, y, 0.0f));
    }
    void SetClock(float t) { run->gameTimeCounter = t; }
    // Score bookkeeping in which one combo-0 hit adds exactly its score factor.
    void UnitScoring() {
        run->score_Full = 100000.0f;
        run->fullComboCount = 1000000;
    }

    engine::Scene* scene = nullptr;
    std::shared_ptr<Game::MainGamePlayData> run;
    Game::Player* player = nullptr;
};

}  // namespace game_test
