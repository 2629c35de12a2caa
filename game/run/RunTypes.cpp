/*
 * Enters two classes in the engine's type registry by name: MainGamePlayData, with the controllers
 * and managers it refers to, and LevelManager, with its effect, sound and shake settings. Each
 * class is one chain of calls that states the base class and then ties a string to a member
 * pointer or to a pair of accessor lambdas. Members that carry InjectAttribute get it from the
 * small inject helper; the others are registered without an attribute list. All of it happens in a
 * single function, which keeps no state and writes only to the registry it is given.
 */
#include "game/run/RunTypes.h"

#include "engine/ParticleSystem.h"
#include "engine/PlayableDirector.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "game/audio/AudioController.h"
#include "game/currency/CurrencySystem.h"
#include "game/player/Player.h"
#include "game/run/LevelManager.h"
#include "game/run/MainGamePlayData.h"
#include "game/services/GifManager.h"
#include "game/songs/SongSaveDataManager.h"
#include "game/stage/EnvironmentController.h"
#include "game/stage/SceneObjectStateManager.h"
#include "game/tutorial/TutorialManager.h"
#include "gamesystem/ApplicationController.h"
#include "gamesystem/GamePlayController.h"
#include "gamesystem/InjectAttribute.h"

namespace Game {

// The member pointers tie this function to both classes: renaming or removing a listed member
// stops it from compiling. The quoted names have no such check, so they must be changed by hand
// together with the member. A member added to either class stays out of its chain until a line is
// added here.
void RegisterRunTypes(engine::TypeRegistry& registry) {
    using QuillbeamGames::GameSystem::ApplicationController;
    using QuillbeamGames::GameSystem::AssetGamePlayData;
    using QuillbeamGames::GameSystem::GamePlayController;
    using QuillbeamGames::GameSystem::InjectAttribute;
    // Builds a new one-element list at each call, so every marked member hands over a list of its
    // own.
    auto inject = [] { return engine::AttributeList{InjectAttribute::Make()}; };
    // The two controllers are registered through lambdas, so reading or writing them by name runs
    // the accessors of the data object instead of touching a field.
    registry.Class<MainGamePlayData>("MainGamePlayData")
        .Base<AssetGamePlayData>()
        .Field("defaultSongID", &MainGamePlayData::defaultSongID)
        .Field("noteRateColor", &MainGamePlayData::noteRateColor)
        // The base's own controller properties, marked here: the base leaves them unmarked.
        .PropertyFn<GamePlayController*>(
            "gamePlayController", [](MainGamePlayData& d) { return d.gamePlayController(); },
            [](MainGamePlayData& d, GamePlayController* c) { d.SetGamePlayController(c); },
            engine::Access::Public, inject())
        .PropertyFn<ApplicationController*>(
            "applicationController", [](MainGamePlayData& d) { return d.applicationController(); },
            [](MainGamePlayData& d, ApplicationController* c) { d.SetApplicationController(c); },
            engine::Access::Public, inject())
        .Field("audioController", &MainGamePlayData::audioController, engine::Access::Public,
               inject())
        .Field("songsaveDataManager", &MainGamePlayData::songsaveDataManager,
               engine::Access::Public, inject())
        .Field("player", &MainGamePlayData::player, engine::Access::Public, inject())
        .Field("currencySystem", &MainGamePlayData::currencySystem, engine::Access::Public,
               inject())
        .Field("levelManager", &MainGamePlayData::levelManager, engine::Access::Public, inject())
        .Field("tutorialManager", &MainGamePlayData::tutorialManager, engine::Access::Public,
               inject())
        .Field("environmentController", &MainGamePlayData::environmentController,
               engine::Access::Public, inject())
        .Field("sceneObjectStateManager", &MainGamePlayData::sceneObjectStateManager,
               engine::Access::Public, inject())
        .Field("gifManager", &MainGamePlayData::gifManager, engine::Access::Public, inject());
    // Only audioController is marked for injection in this chain. Each string repeats the member's
    // spelling to the letter, as in shakeStrengh, so a rename has to touch both the string and the
    // pointer.
    registry.Class<LevelManager>("LevelManager")
        .Base<QuillbeamGames::GameSystem::ComponentLifeCycle>()
        .Field("onBeatParticle", &LevelManager::onBeatParticle)
        .Field("onBeatParticle_Perfect", &LevelManager::onBeatParticle_Perfect)
        .Field("onBeatParticle_Tap", &LevelManager::onBeatParticle_Tap)
        .Field("onBeatParticle_TapPerfect", &LevelManager::onBeatParticle_TapPerfect)
        .Field("shakeStrengh", &LevelManager::shakeStrengh)
        .Field("noteSfx", &LevelManager::noteSfx)
        .Field("tapSfx", &LevelManager::tapSfx)
        .Field("reviveParticleSystem", &LevelManager::reviveParticleSystem)
        .Field("tapGlow", &LevelManager::tapGlow)
        .Field("pathGlow", &LevelManager::pathGlow)
        .Field("pathGlowParticle", &LevelManager::pathGlowParticle)
        .Field("missSfx", &LevelManager::missSfx)
        .Field("missParticle", &LevelManager::missParticle)
        .Field("enterTimeLine", &LevelManager::enterTimeLine)
        .Field("looseExplodeVFX", &LevelManager::looseExplodeVFX)
        .Field("looseExplodeSFX", &LevelManager::looseExplodeSFX)
        .Field("looseExplodeShakeMagnetude", &LevelManager::looseExplodeShakeMagnetude)
        .Field("hurtExplodeVFX", &LevelManager::hurtExplodeVFX)
        .Field("hurtExplodeSFX", &LevelManager::hurtExplodeSFX)
        .Field("hurtShakeMagnetude", &LevelManager::hurtShakeMagnetude)
        .Field("audioController", &LevelManager::audioController, engine::Access::Public, inject());
}

}  // namespace Game
