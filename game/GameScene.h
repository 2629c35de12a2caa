#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Engine;
}  // namespace engine

namespace Game {

class MainGamePlayData;

// The game scene as the game's editor would have made it, built in code: the systems, the rider,
// the note templates and the application controller with its run data and data-asset systems.
struct GameSceneSettings {
    std::string defaultSongID = "EDM_A_01";
    std::vector<std::string> packs = {"Pack_01_EDM", "Pack_02_Chill", "Pack_03_Rock"};
    // The pages of content/Views/ with the screens that run them. Off, the run plays without
    // pages (what the tests of the run's own logic want).
    bool withScreens = false;
    // The game-service leaderboard of the player's total experience.
    std::string playerLeaderboardId = "lb_PlayerTotalExp";
};

// The game's own sounds, read from the content root when the scene is built (a missing file is
// logged and leaves its clip empty). The hit sounds are decoded at 48000 Hz for the low-latency
// mixer; the lobby music is streamed.
struct GameSceneSounds {
    std::shared_ptr<engine::AudioClip> lobbyMusic;       // AudioController.defaultClip
    std::shared_ptr<engine::AudioClip> uiFail;           // AudioController.sfxUIFail
    std::shared_ptr<engine::AudioClip> wear;             // AudioController.sfxWear
    std::shared_ptr<engine::AudioClip> noteHit;          // LevelManager.noteSfx
    std::shared_ptr<engine::AudioClip> tapHit;           // LevelManager.tapSfx
    std::shared_ptr<engine::AudioClip> miss;             // LevelManager.missSfx
    std::shared_ptr<engine::AudioClip> pathHit;          // Player.pathHitSfx
    std::shared_ptr<engine::AudioClip> pathSurf;         // the loop of Player.pathSfx
    std::shared_ptr<engine::AudioClip> soda;             // Player.sodaSFX
    std::shared_ptr<engine::AudioClip> uiClick;          // the press sound of the screens' buttons
    std::shared_ptr<engine::AudioClip> missionComplete;  // TutorialManager.missionCompleteSFX

    // The explosions of a lost heart and of the last one.
    std::shared_ptr<engine::AudioClip> hurtExplode;   // LevelManager.hurtExplodeSFX
    std::shared_ptr<engine::AudioClip> looseExplode;  // LevelManager.looseExplodeSFX
};

class GameScene {
  public:
    static constexpr const char* kName = "Game";
    // Registers every type the scene uses and the scene's builder with the engine.
    static void Register(engine::Engine& engine, const GameSceneSettings& settings);
    // The run data of the loaded game scene, or nullptr before it has loaded.
    static MainGamePlayData* RunData();
    // The sounds of the last built game scene (all empty before one is built). The screens give
    // `uiClick` to the sound components of their buttons.
    static const GameSceneSounds& Sounds();
};

}  // namespace Game
