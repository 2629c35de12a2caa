/*
 * Describes the stage classes to the engine's type registry, giving each class a name, a base and
 * a list of named members. Each entry pairs a text with a member pointer, so the registry can
 * reach the member by that name. The work is one pass over the registry passed in, and nothing is
 * kept here.
 */
#include "game/stage/StageTypes.h"

#include "engine/ParticleSystem.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenekit/GridHint.h"
#include "game/stage/EnvironmentController.h"
#include "game/stage/EnvironmentData.h"
#include "game/stage/EnvironmentSet.h"
#include "game/stage/SceneObjectStateManager.h"
#include "gamesystem/InjectAttribute.h"

namespace Game {

// The names are separate string literals: renaming a C++ member leaves its registered name as it
// was, and a new member stays unknown to the registry until it gets a line here. Keep text and
// pointer in step, since the compiler does not notice a text paired with the wrong member of the
// class.
void RegisterStageTypes(engine::TypeRegistry& registry) {
    using QuillbeamGames::GameSystem::ComponentLifeCycle;
    using QuillbeamGames::GameSystem::InjectAttribute;
    // EnvironmentController+EnvSetType is the songs' own type, registered with them.
    registry.Class<EnvironmentData>("EnvironmentData")
        .Base<engine::Object>()
        .Field("allEnvironmentSets", &EnvironmentData::allEnvironmentSets);
    // The nine material members, from NoteBlock_Arrow to NotePath, are registered under the same
    // names here and in EnvironmentSet below. A material added to one class needs its counterpart
    // in the other to keep the lists matching.
    registry.Class<EnvironmentController>("EnvironmentController")
        .Base<ComponentLifeCycle>()
        .Field("environmentData", &EnvironmentController::environmentData)
        .Field("envSetRoot", &EnvironmentController::envSetRoot)
        .Field("currentSet", &EnvironmentController::currentSet)
        .Field("NoteBlock_Arrow", &EnvironmentController::NoteBlock_Arrow)
        .Field("NoteBlock_HintCenter", &EnvironmentController::NoteBlock_HintCenter)
        .Field("NoteBlock_HintSoda", &EnvironmentController::NoteBlock_HintSoda)
        .Field("NoteBlock_Normal", &EnvironmentController::NoteBlock_Normal)
        .Field("NoteBlock_Num", &EnvironmentController::NoteBlock_Num)
        .Field("NoteBlock_SodaBox", &EnvironmentController::NoteBlock_SodaBox)
        .Field("NoteBlock_TapCenter", &EnvironmentController::NoteBlock_TapCenter)
        .Field("NoteBlock_TapEdge", &EnvironmentController::NoteBlock_TapEdge)
        .Field("NotePath", &EnvironmentController::NotePath);
    // Based on engine::Behaviour, not on ComponentLifeCycle as the controller is.
    // `environmentController` is the one field here that carries the inject attribute;
    // `gridHintController` and the others are registered plainly, so a further injected member
    // must be given the attribute explicitly.
    registry.Class<EnvironmentSet>("EnvironmentSet")
        .Base<engine::Behaviour>()
        .Field("id", &EnvironmentSet::id)
        .Field("environmentController", &EnvironmentSet::environmentController,
               engine::Access::Public, {InjectAttribute::Make()})
        .Field("gridHintController", &EnvironmentSet::gridHintController)
        .Field("bloomColor", &EnvironmentSet::bloomColor)
        .Field("gridHintColorNear", &EnvironmentSet::gridHintColorNear)
        .Field("gridHintColorFar", &EnvironmentSet::gridHintColorFar)
        .Field("stepBGMasks", &EnvironmentSet::stepBGMasks)
        .Field("stepObjs", &EnvironmentSet::stepObjs)
        .Field("capLights", &EnvironmentSet::capLights)
        .Field("starsParticle", &EnvironmentSet::starsParticle)
        .Field("fadeShadow", &EnvironmentSet::fadeShadow)
        .Field("fadeShadowOpen", &EnvironmentSet::fadeShadowOpen)
        .Field("fadeShadowClose", &EnvironmentSet::fadeShadowClose)
        .Field("fadeShadowMax", &EnvironmentSet::fadeShadowMax)
        .Field("fadeOpenTime", &EnvironmentSet::fadeOpenTime)
        .Field("fadeCloseTime", &EnvironmentSet::fadeCloseTime)
        .Field("NoteBlock_Arrow", &EnvironmentSet::NoteBlock_Arrow)
        .Field("NoteBlock_HintCenter", &EnvironmentSet::NoteBlock_HintCenter)
        .Field("NoteBlock_HintSoda", &EnvironmentSet::NoteBlock_HintSoda)
        .Field("NoteBlock_Normal", &EnvironmentSet::NoteBlock_Normal)
        .Field("NoteBlock_Num", &EnvironmentSet::NoteBlock_Num)
        .Field("NoteBlock_SodaBox", &EnvironmentSet::NoteBlock_SodaBox)
        .Field("NoteBlock_TapCenter", &EnvironmentSet::NoteBlock_TapCenter)
        .Field("NoteBlock_TapEdge", &EnvironmentSet::NoteBlock_TapEdge)
        .Field("NotePath", &EnvironmentSet::NotePath);
    // Only the two scene roots, `lobbyObj` and `gameObj`, are registered for this class.
    registry.Class<SceneObjectStateManager>("SceneObjectStateManager")
        .Base<ComponentLifeCycle>()
        .Field("lobbyObj", &SceneObjectStateManager::lobbyObj)
        .Field("gameObj", &SceneObjectStateManager::gameObj);
}

}  // namespace Game
