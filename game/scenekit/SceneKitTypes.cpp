/*
 * Binds the scene kit's C++ components to the string names under which the type registry knows
 * them. Each chain names a class, then its base, then pairs a string with a member pointer for
 * every member it exposes; a member left out stays unknown to the registry. The strings are
 * independent of the C++ identifiers, so renaming a member leaves its registered name alone, while
 * editing a string changes the name that lookups must use. Within the kit a base class is
 * registered before the classes derived from it.
 */
#include "game/scenekit/SceneKitTypes.h"

#include "engine/EnumTable.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "game/audio/BPMController.h"
#include "game/scenekit/BeatVisuals.h"
#include "game/scenekit/FlyingObjectTrailLineRenderer.h"
#include "game/scenekit/GridHint.h"
#include "game/scenekit/PlatformSwitch.h"
#include "game/scenekit/ReferenceLinker.h"
#include "game/scenekit/RotationSlider.h"
#include "game/scenekit/TrainsitionCoverController.h"
#include "gamesystem/InjectAttribute.h"

namespace Game {

void RegisterSceneKitTypes(engine::TypeRegistry& registry) {
    using QuillbeamGames::GameSystem::InjectAttribute;
    // Here player is a plain field, while the player of GridHintController below carries the
    // inject attribute.
    registry.Class<GridHint>("GridHint")
        .Base<engine::Behaviour>()
        .Field("player", &GridHint::player)
        .Field("nearColor", &GridHint::nearColor)
        .Field("farColor", &GridHint::farColor)
        .Field("farDistance", &GridHint::farDistance)
        .Field("isVisible", &GridHint::isVisible)
        .Field("hintPar", &GridHint::hintPar);
    registry.Class<GridHintController>("GridHintController")
        .Base<engine::Behaviour>()
        .Field("player", &GridHintController::player, engine::Access::Public,
               {InjectAttribute::Make()})
        .Field("gridHints", &GridHintController::gridHints);
    registry.Class<ScaleByBeat>("ScaleByBeat")
        .Base<engine::Behaviour>()
        .Field("scaleCurve", &ScaleByBeat::scaleCurve);
    // bpmController is marked for injection in the same way as in SpectrumFollower; scaleRatio is
    // the only plain field exposed.
    registry.Class<SpectrumLine>("SpectrumLine")
        .Base<engine::Behaviour>()
        .Field("bpmController", &SpectrumLine::bpmController, engine::Access::Public,
               {InjectAttribute::Make()})
        .Field("scaleRatio", &SpectrumLine::scaleRatio);
    // The enum is nested in SpectrumFollower in C++ but registered under the SpectrumVibrater
    // name, so a lookup by string has to use this spelling. An enumerator added in C++ has no name
    // in the registry until it is listed here too.
    engine::RegisterEnum<SpectrumFollower::CapType>(
        registry, "SpectrumVibrater+CapType",
        {{"None", SpectrumFollower::CapType::None},
         {"HighCap", SpectrumFollower::CapType::HighCap},
         {"LowCap", SpectrumFollower::CapType::LowCap}});
    // Holds the fields shared by the two spectrum components that follow, so a field needed by
    // both belongs here. lastSpectrum is exposed along with the settings.
    registry.Class<SpectrumFollower>("SpectrumFollower")
        .Base<engine::Behaviour>()
        .Field("bpmController", &SpectrumFollower::bpmController, engine::Access::Public,
               {InjectAttribute::Make()})
        .Field("smoothFactor", &SpectrumFollower::smoothFactor)
        .Field("amplifyScale", &SpectrumFollower::amplifyScale)
        .Field("spectrumChannelRange", &SpectrumFollower::spectrumChannelRange)
        .Field("lastSpectrum", &SpectrumFollower::lastSpectrum)
        .Field("captype", &SpectrumFollower::captype);
    // SpectrumFollower is named as the base instead of Behaviour, which links the inherited fields
    // such as smoothFactor and captype; only the scaler's own two are listed.
    registry.Class<SpectrumScaler>("SpectrumScaler")
        .Base<SpectrumFollower>()
        .Field("originScale", &SpectrumScaler::originScale)
        .Field("scaleDiff", &SpectrumScaler::scaleDiff);
    registry.Class<SpectrumVibrater>("SpectrumVibrater")
        .Base<SpectrumFollower>()
        .Field("originPos", &SpectrumVibrater::originPos)
        .Field("posDiff", &SpectrumVibrater::posDiff);
    // The running speed v is exposed, but lastMousePosX and screenRatio are not, so those two keep
    // their C++ defaults until code sets them.
    registry.Class<RotationSlider>("RotationSlider")
        .Base<engine::Behaviour>()
        .Field("slideFriction", &RotationSlider::slideFriction)
        .Field("slideStrengh", &RotationSlider::slideStrengh)
        .Field("autoRotateSpeed", &RotationSlider::autoRotateSpeed)
        .Field("inputRangeY", &RotationSlider::inputRangeY)
        .Field("v", &RotationSlider::v);
    // Unlike in RotationSlider, the speed v is left out here, as are lastMousePos,
    // resetSmoothFriction and screenRatio. The static currentFullPage is wired from code and is no
    // field of an instance.
    registry.Class<RotationSlider3D>("RotationSlider3D")
        .Base<engine::Behaviour>()
        .Field("slideFriction", &RotationSlider3D::slideFriction)
        .Field("slideStrengh", &RotationSlider3D::slideStrengh)
        .Field("resetSmoothFrictionMax", &RotationSlider3D::resetSmoothFrictionMax)
        .Field("resetSmoothFadeInDuration", &RotationSlider3D::resetSmoothFadeInDuration)
        .Field("inputRangeY", &RotationSlider3D::inputRangeY)
        .Field("invertX", &RotationSlider3D::invertX)
        .Field("invertY", &RotationSlider3D::invertY)
        .Field("useWhitelisting", &RotationSlider3D::useWhitelisting)
        .Field("viewPageWhitelisting", &RotationSlider3D::viewPageWhitelisting);
    registry.Class<FlyingObjectTrailLineRenderer>("FlyingObjectTrailLineRenderer")
        .Base<engine::Behaviour>()
        .Field("addPointDelta", &FlyingObjectTrailLineRenderer::addPointDelta)
        .Field("cutDistance", &FlyingObjectTrailLineRenderer::cutDistance)
        .Field("flyingDeltaSpeed", &FlyingObjectTrailLineRenderer::flyingDeltaSpeed)
        .Field("lerpParam", &FlyingObjectTrailLineRenderer::lerpParam);
    // The enumerator's value doubles as the index into covers, so a new cover type needs a name
    // here and an element at the matching position in that list.
    engine::RegisterEnum<TrainsitionCoverController::TrainsitionCoverType>(
        registry, "TrainsitionCoverController+TrainsitionCoverType",
        {{"Dot", TrainsitionCoverController::TrainsitionCoverType::Dot}});
    registry.Class<TrainsitionCoverController>("TrainsitionCoverController")
        .Base<engine::Behaviour>()
        .Field("covers", &TrainsitionCoverController::covers)
        .Field("ZeroA", &TrainsitionCoverController::ZeroA)
        .Field("RandomColor", &TrainsitionCoverController::RandomColor);
    // Registered by name and base alone; no field of it can be reached through the registry.
    registry.Class<PlatformSwitchController>("PlatformSwitchController").Base<engine::Behaviour>();
    registry.Class<PlatformSwitchObj>("PlatformSwitchObj")
        .Base<engine::Behaviour>()
        .Field("platformObjs", &PlatformSwitchObj::platformObjs);
    registry.Class<RotateOverTime>("RotateOverTime")
        .Base<engine::Behaviour>()
        .Field("localRotateSpeedAxis", &RotateOverTime::localRotateSpeedAxis);
    registry.Class<RotateByMovement>("RotateByMovement")
        .Base<engine::Behaviour>()
        .Field("rotateScale", &RotateByMovement::rotateScale)
        .Field("damping", &RotateByMovement::damping)
        .Field("lerpParam", &RotateByMovement::lerpParam);
    // The last entry exposes both the linker's data and its useCache switch.
    registry.Class<ReferenceLinker>("ReferenceLinker")
        .Base<engine::Behaviour>()
        .Field("data", &ReferenceLinker::data)
        .Field("useCache", &ReferenceLinker::useCache);
}

}  // namespace Game
