#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace Game {

class MainGamePlayData;

// The game scene as the game's editor would have made it, built in code: the systems, the rider,
// the note templates and the application controller with its run data and data-asset systems.
struct GameSceneSettings {
    std::string defaultSongID = "EDM_A_01";
    std::vector<std::string> packs = {"Pack_01_EDM", "Pack_02_Chill", "Pack_03_Rock"};
};

class GameScene {
public:
    static constexpr const char* kName = "Game";
    // Registers every type the scene uses and the scene's builder with the engine.
    static void Register(engine::Engine& engine, const GameSceneSettings& settings);
    // The run data of the loaded game scene, or nullptr before it has loaded.
    static MainGamePlayData* RunData();
};

}  // namespace Game
