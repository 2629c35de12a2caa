/*
 * Describes the classes of the run's notes, path road and rider to the engine's type registry, one
 * chain of calls per class. Each chain gives a class name, its base and pairs of field name and
 * member pointer. The note kinds name NoteBehaviourBase as their base and list just what they add
 * to it, so a field shared by all notes belongs in the first chain. Fields passed with Injected()
 * carry the inject attribute on top. Working state such as a road's smoothed line stays out of the
 * lists.
 */
#include "game/notes/NoteTypes.h"

#include "engine/AudioClip.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "game/audio/AudioController.h"
#include "game/notes/NoteBehaviour.h"
#include "game/notes/NoteBehaviourBase.h"
#include "game/notes/NoteBehaviour_Path.h"
#include "game/notes/NoteBehaviour_Soda.h"
#include "game/notes/NoteBehaviour_Tap.h"
#include "game/notes/NoteViewOffsetCurve.h"
#include "game/path/PathRoad.h"
#include "game/player/Player.h"
#include "game/run/LevelManager.h"
#include "game/run/MainGamePlayData.h"
#include "game/tutorial/TutorialManager.h"
#include "gamesystem/InjectAttribute.h"

namespace Game {

namespace {
// Builds a list holding one inject attribute, anew for each field that asks for it, so no two
// fields share a list object.
engine::AttributeList Injected() {
    return {QuillbeamGames::GameSystem::InjectAttribute::Make()};
}
// The form of Field that takes attributes wants the access before them, so the injected fields
// have to name it; the other fields use the two-argument form.
constexpr auto kPublic = engine::Access::Public;
}  // namespace

// A new field on one of these classes needs its own line here if pooled copies are to carry it.
// The compiler checks the member pointer but not the string beside it, so renaming a member leaves
// the old key in place until the string is changed too.
void RegisterNoteTypes(engine::TypeRegistry& registry) {
    // The engine's renderers go into the same registry first, ahead of the classes whose fields
    // refer to them.
    engine::RegisterRenderTypes(registry);
    using QuillbeamGames::PoolableObject;
    using QuillbeamGames::GameSystem::ComponentLifeCycle;
    // The three injected members are given here once, and the note kinds below do not repeat them.
    // beatTime and destinationPos are listed although they differ from note to note; isProcessed,
    // which AutoplayDriver reads to pass over a note, is not.
    registry.Class<NoteBehaviourBase>("NoteBehaviourBase")
        .Base<PoolableObject>()
        .Field("_noteScore", &NoteBehaviourBase::_noteScore)
        .Field("isCountHit", &NoteBehaviourBase::isCountHit)
        .Field("hit_square_range", &NoteBehaviourBase::hit_square_range)
        .Field("hit_time_range", &NoteBehaviourBase::hit_time_range)
        .Field("z_offset", &NoteBehaviourBase::z_offset)
        .Field("isCauseMissing", &NoteBehaviourBase::isCauseMissing)
        .Field("movementEaseType", &NoteBehaviourBase::movementEaseType)
        .Field("isScaleIn", &NoteBehaviourBase::isScaleIn)
        .Field("viewRoot", &NoteBehaviourBase::viewRoot)
        .Field("beatTime", &NoteBehaviourBase::beatTime)
        .Field("destinationPos", &NoteBehaviourBase::destinationPos)
        .Field("isTutorialUse", &NoteBehaviourBase::isTutorialUse)
        .Field("mainGamePlayData", &NoteBehaviourBase::mainGamePlayData, kPublic, Injected())
        .Field("player", &NoteBehaviourBase::player, kPublic, Injected())
        .Field("tutorialManager", &NoteBehaviourBase::tutorialManager, kPublic, Injected());
    // beatHintRenderer, beatHintFar, sizeMax and sizeMin recur in the tap and soda chains. The
    // base chain has no such fields, so each kind registers its own, and an edit to one chain does
    // not reach the others.
    registry.Class<NoteBehaviour>("NoteBehaviour")
        .Base<NoteBehaviourBase>()
        .Field("beatHintRenderer", &NoteBehaviour::beatHintRenderer)
        .Field("normalMaterial", &NoteBehaviour::normalMaterial)
        .Field("nextHintMaterial", &NoteBehaviour::nextHintMaterial)
        .Field("viewRenderer", &NoteBehaviour::viewRenderer)
        .Field("beatHintFar", &NoteBehaviour::beatHintFar)
        .Field("curve", &NoteBehaviour::curve)
        .Field("sizeMax", &NoteBehaviour::sizeMax)
        .Field("sizeMin", &NoteBehaviour::sizeMin)
        .Field("colorDyeTransform", &NoteBehaviour::colorDyeTransform)
        .Field("colorDyeRenderer", &NoteBehaviour::colorDyeRenderer)
        .Field("indicadeTransform", &NoteBehaviour::indicadeTransform)
        .Field("centerIndicater", &NoteBehaviour::centerIndicater)
        .Field("indicatorMeshFilter", &NoteBehaviour::indicatorMeshFilter)
        .Field("edgeMesh", &NoteBehaviour::edgeMesh)
        .Field("conerMesh", &NoteBehaviour::conerMesh);
    registry.Class<NoteBehaviour_Tap>("NoteBehaviour_Tap")
        .Base<NoteBehaviourBase>()
        .Field("rotateAmount", &NoteBehaviour_Tap::rotateAmount)
        .Field("shakeOffset", &NoteBehaviour_Tap::shakeOffset)
        .Field("beatHintRenderer", &NoteBehaviour_Tap::beatHintRenderer)
        .Field("beatHintFar", &NoteBehaviour_Tap::beatHintFar)
        .Field("sizeCurve", &NoteBehaviour_Tap::sizeCurve)
        .Field("sizeMax", &NoteBehaviour_Tap::sizeMax)
        .Field("sizeMin", &NoteBehaviour_Tap::sizeMin);
    // The parent road and the first and last marks are absent from this list;
    // PathRoad::Init_ForTutorial sets them on each note after taking it from the pool.
    registry.Class<NoteBehaviour_Path>("NoteBehaviour_Path")
        .Base<NoteBehaviourBase>()
        .Field("input_l", &NoteBehaviour_Path::input_l)
        .Field("inputAngle", &NoteBehaviour_Path::inputAngle)
        .Field("vfxStart", &NoteBehaviour_Path::vfxStart)
        .Field("vfxEnd", &NoteBehaviour_Path::vfxEnd);
    // minShowTime belongs to the soda itself; PathRoad registers a separate field under the same
    // name.
    registry.Class<NoteBehaviour_Soda>("NoteBehaviour_Soda")
        .Base<NoteBehaviourBase>()
        .Field("initAngle", &NoteBehaviour_Soda::initAngle)
        .Field("angle_v", &NoteBehaviour_Soda::angle_v)
        .Field("d", &NoteBehaviour_Soda::d)
        .Field("offsetCurve", &NoteBehaviour_Soda::offsetCurve)
        .Field("beatHintRenderer", &NoteBehaviour_Soda::beatHintRenderer)
        .Field("beatHintFar", &NoteBehaviour_Soda::beatHintFar)
        .Field("curve", &NoteBehaviour_Soda::curve)
        .Field("sizeMax", &NoteBehaviour_Soda::sizeMax)
        .Field("sizeMin", &NoteBehaviour_Soda::sizeMin)
        .Field("minShowTime", &NoteBehaviour_Soda::minShowTime);
    // Derives from the transform cache, not from NoteBehaviourBase, because it sits on the view
    // object under a note. These four settings are all that its Tick reads besides the transform,
    // so a copy that carries them shifts its view in the same way.
    registry.Class<NoteViewOffsetCurve>("NoteViewOffsetCurve")
        .Base<QuillbeamGames::TransformCacheBase>()
        .Field("curve", &NoteViewOffsetCurve::curve)
        .Field("offset", &NoteViewOffsetCurve::offset)
        .Field("offsetScale", &NoteViewOffsetCurve::offsetScale)
        .Field("far", &NoteViewOffsetCurve::far);
    // The records, the tutorial flag, the smoothed line and the sleep flag are not listed: Build
    // and SleepWhileWaiting set them for each use of a road. mainGamePlayData goes in without the
    // inject attribute, unlike in the notes and the rider.
    registry.Class<PathRoad>("PathRoad")
        .Base<PoolableObject>()
        .Field("lineRenderer", &PathRoad::lineRenderer)
        .Field("spawnTimeInterval", &PathRoad::spawnTimeInterval)
        .Field("noteBehaviour_Path_Template", &PathRoad::noteBehaviour_Path_Template)
        .Field("viewRoot", &PathRoad::viewRoot)
        .Field("minShowTime", &PathRoad::minShowTime)
        .Field("stretchXYCurve", &PathRoad::stretchXYCurve)
        .Field("r", &PathRoad::r)
        .Field("mainGamePlayData", &PathRoad::mainGamePlayData);
    // Based on ComponentLifeCycle directly, not on PoolableObject. audioController and
    // levelManager are injected in this chain alone. mouseAnchor, from which
    // AutoplayDriver::FingerFor starts, is not registered.
    registry.Class<Player>("Player")
        .Base<ComponentLifeCycle>()
        .Field("gameSize", &Player::gameSize)
        .Field("inputLerp", &Player::inputLerp)
        .Field("moveSensitivity_medium", &Player::moveSensitivity_medium)
        .Field("moveSensitivity_high", &Player::moveSensitivity_high)
        .Field("pathR", &Player::pathR)
        .Field("pathShineCDDefault", &Player::pathShineCDDefault)
        .Field("pathSfx", &Player::pathSfx)
        .Field("pathSfxVolume", &Player::pathSfxVolume)
        .Field("pathSfxPitch", &Player::pathSfxPitch)
        .Field("vfxPathSurfing_normal", &Player::vfxPathSurfing_normal)
        .Field("vfxPathSurfing_perfect", &Player::vfxPathSurfing_perfect)
        .Field("vfxPathFinal", &Player::vfxPathFinal)
        .Field("skinViewTransform", &Player::skinViewTransform)
        .Field("boardViewTransform", &Player::boardViewTransform)
        .Field("viewTransform", &Player::viewTransform)
        .Field("viewLocalPos", &Player::viewLocalPos)
        .Field("animator", &Player::animator)
        .Field("vfxFinalNoteHit", &Player::vfxFinalNoteHit)
        .Field("sodaParticleSystem", &Player::sodaParticleSystem)
        .Field("heartImages", &Player::heartImages)
        .Field("heartEmptyColor", &Player::heartEmptyColor)
        .Field("heartViewAutoFadeTime", &Player::heartViewAutoFadeTime)
        .Field("vfxHeartBreak", &Player::vfxHeartBreak)
        .Field("heartViewRoot", &Player::heartViewRoot)
        .Field("heartOffset_OnPath", &Player::heartOffset_OnPath)
        .Field("invincibleVFX", &Player::invincibleVFX)
        .Field("waterWaveRoot", &Player::waterWaveRoot)
        .Field("waterWave", &Player::waterWave)
        .Field("waterWavePosXMuiltiplier", &Player::waterWavePosXMuiltiplier)
        .Field("waterWaveYRangeTop", &Player::waterWaveYRangeTop)
        .Field("waterWaveYRangeBottom", &Player::waterWaveYRangeBottom)
        .Field("waterWaveMin", &Player::waterWaveMin)
        .Field("waterWaveMax", &Player::waterWaveMax)
        .Field("waterLerpCurve", &Player::waterLerpCurve)
        .Field("waterRippleParticle", &Player::waterRippleParticle)
        .Field("waterRippleSizeMulti", &Player::waterRippleSizeMulti)
        .Field("waterDropParticle", &Player::waterDropParticle)
        .Field("waterDropEmissionMulti", &Player::waterDropEmissionMulti)
        .Field("pathHitSfx", &Player::pathHitSfx)
        .Field("sodaSFX", &Player::sodaSFX)
        .Field("mainGamePlayData", &Player::mainGamePlayData, kPublic, Injected())
        .Field("audioController", &Player::audioController, kPublic, Injected())
        .Field("tutorialManager", &Player::tutorialManager, kPublic, Injected())
        .Field("levelManager", &Player::levelManager, kPublic, Injected());
}

}  // namespace Game
