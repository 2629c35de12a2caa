#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "gamesystem/ApplicationController.h"
#include "support/EngineFixture.h"

namespace testing_support {

// An engine with the game-system types registered, and helpers to boot a game scene whose
// application controller has the given run data and data-asset systems.
class GameSystemTest : public EngineTest {
  protected:
    GameSystemTest() {
        QuillbeamGames::GameSystem::RegisterGameSystemTypes(engine::TypeRegistry::Global());
    }
    ~GameSystemTest() override {
        QuillbeamGames::GameSystem::ApplicationController::Instance = nullptr;
    }

    using Populate = std::function<void(engine::Scene&)>;

    // Registers and loads a scene "Game": `populate` adds the scene's objects first, then the
    // controller's object is added last, so the systems exist when it wakes.
    QuillbeamGames::GameSystem::ApplicationController* Boot(
        std::vector<std::shared_ptr<QuillbeamGames::GameSystem::AssetGamePlayData>> runData,
        std::vector<std::shared_ptr<QuillbeamGames::GameSystem::AssetLifeCycle>> assets = {},
        Populate populate = nullptr) {
        QuillbeamGames::GameSystem::ApplicationController* controller = nullptr;
        E().RegisterScene("Game", [&](engine::Scene& s) {
            if (populate) populate(s);
            auto* go = engine::GameObject::Create("ApplicationController", &s);
            controller = go->AddComponent<QuillbeamGames::GameSystem::ApplicationController>();
            controller->gamePlayDatas = runData;
            controller->assetLifeCycles = assets;
        });
        E().LoadScene("Game");
        return controller;
    }
};

}  // namespace testing_support
