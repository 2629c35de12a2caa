/*
 * Runs one backdrop through its steps. Reset brings everything to step 0; SetEnviromentStep
 * compares the wanted step with m_lastIndex, switches objects and lights, and hands the two masks
 * concerned to PlayBGTransition, whose tween moves a mask's cut-off and the fade shadow's scale
 * together. The controller and the hint handle need filling before Start, since the reset pushes
 * this backdrop's colours out through them.
 */
#include "game/stage/EnvironmentSet.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/camera/CameraController.h"
#include "game/scenekit/GridHint.h"
#include "game/stage/EnvironmentController.h"
#include "game/stage/StageMaterials.h"
#include "utility/utilitys/TweenEase.h"

namespace Game {

namespace {

void SetMaskOn(engine::SpriteMask* mask, bool on) {
    if (mask && mask->gameObject()) mask->gameObject()->SetActive(on);
}

void SetObjectOn(const engine::Handle<engine::GameObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}

}  // namespace

int EnvironmentSet::globalBloomColorID() {
    return EnvironmentController::globalBloomColorID();
}

// The order has to follow EnvironmentController::kMaterialNames, because SetNoteColor pairs both
// lists by index. An index outside the range gives nullptr.
std::shared_ptr<engine::Material>* EnvironmentSet::OwnMaterial(int index) {
    std::shared_ptr<engine::Material>* own[EnvironmentController::kMaterialCount] = {
        &NoteBlock_Arrow,     &NoteBlock_HintCenter, &NoteBlock_HintSoda,
        &NoteBlock_Normal,    &NoteBlock_Num,        &NoteBlock_SodaBox,
        &NoteBlock_TapCenter, &NoteBlock_TapEdge,    &NotePath};
    return index >= 0 && index < EnvironmentController::kMaterialCount ? own[index] : nullptr;
}

void EnvironmentSet::Start() {
    Reset();
}

// Lights moved under the camera are no longer in this backdrop's tree and would outlive it.
// Without a camera at the reset the handle is empty and they stay in the tree.
void EnvironmentSet::OnDestroy() {
    // A running transition goes with this component (the tween names it as its target).
    if (auto* lights = m_movedCapLights.Get()) engine::EngineObject::Destroy(lights);
}

void EnvironmentSet::SetBloomColor() {
    engine::Shader::SetGlobalColor(globalBloomColorID(), bloomColor);
}

void EnvironmentSet::SetNoteColor() {
    if (!environmentController) return;
    for (int i = 0; i < EnvironmentController::kMaterialCount; ++i) {
        auto* shared =
            environmentController->SharedMaterial(EnvironmentController::kMaterialNames[i]);
        auto* own = OwnMaterial(i);
        if (shared && *shared && own && *own) StageMaterials::CopyInto(**own, **shared);
    }
}

void EnvironmentSet::Reset() {
    SetBloomColor();
    SetNoteColor();
    if (auto* hints = gridHintController.Get())
        hints->SetHintColor(gridHintColorNear, gridHintColorFar);
    SetObjectOn(fadeShadow, false);
    if (auto* lights = capLights.Get()) {
        if (auto* camera = CameraController::mainCam(); camera && camera->transform()) {
            // With false the lights keep their local offset, which from here on counts from the
            // camera.
            lights->transform()->SetParent(camera->transform(), false);
            m_movedCapLights.Reset(lights->gameObject());
        }
        lights->gameObject()->SetActive(false);
    }
    for (auto& mask : stepBGMasks) {
        if (auto* m = mask.Get()) {
            SetMaskOn(m, false);
            m->alphaCutoff = 0.0f;
        }
    }
    for (auto& object : stepObjs) SetObjectOn(object, false);
    if (!stepBGMasks.empty()) SetMaskOn(stepBGMasks.front().Get(), true);
    if (!stepObjs.empty()) SetObjectOn(stepObjs.front(), true);
    m_lastIndex = 0;
}

void EnvironmentSet::SetEnviromentStep(int index) {
    // A backdrop without masks has no steps.
    if (stepBGMasks.empty()) return;
    // With four masks, 7 becomes 3 and -2 becomes 0. A request for the current step ends on the
    // next line, so it doesn't restart a transition.
    index = std::clamp(index, 0, static_cast<int>(stepBGMasks.size()) - 1);
    if (index == m_lastIndex) return;
    for (size_t i = 0; i < stepObjs.size(); ++i)
        SetObjectOn(stepObjs[i], static_cast<int>(i) <= index);
    if (auto* lights = capLights.Get()) lights->gameObject()->SetActive(index > 2);
    // Step 2 gives -585, just in front of layer 2 at -600 and behind layer 1 at -500.
    if (auto* stars = starsParticle.Get()) stars->sortingOrder = StarsSortingOrder(index);
    const bool up = m_lastIndex < index;
    SetObjectOn(fadeShadow, true);
    if (auto* open = fadeShadowOpen.Get()) open->gameObject()->SetActive(up);
    if (auto* close = fadeShadowClose.Get()) close->gameObject()->SetActive(!up);
    engine::SpriteMask* from = stepBGMasks[static_cast<size_t>(m_lastIndex)].Get();
    engine::SpriteMask* to = stepBGMasks[static_cast<size_t>(index)].Get();
    if (up) {
        // The old layer is cut away and reveals the new one behind it.
        if (to) to->alphaCutoff = 0.0f;
        // The same mask is animated and switched off at the end: from step 0 to 1, mask 0 goes
        // from cut-off 0 to 1.
        PlayBGTransition(0.0f, 1.0f, fadeOpenTime, index, from, from);
    } else {
        // The lower layer grows back over the old one.
        if (from) from->alphaCutoff = 0.0f;
        // From step 2 to 1, mask 1 goes from cut-off 1 to 0, and mask 2 is switched off once
        // covered.
        PlayBGTransition(1.0f, 0.0f, fadeCloseTime, index, to, from);
    }
    // Has to follow PlayBGTransition: killing a running tween switches off its own mask, which may
    // be this one. Turning back during a move from 0 to 1, the kill turns mask 0 off and this line
    // turns it on again.
    SetMaskOn(to, true);
    m_lastIndex = index;
}

void EnvironmentSet::PlayBGTransition(float from, float to, float time, int /*index*/,
                                      engine::SpriteMask* targetMask,
                                      engine::SpriteMask* disableMask) {
    // Killing runs the end actions of the running one at once.
    if (bgTransitionTween.IsActive()) bgTransitionTween.Kill();
    // The callbacks hold handles and a copied scale, as the objects may be gone by the time a
    // callback runs; each use checks first.
    engine::Handle<engine::SpriteMask> target(targetMask), disable(disableMask);
    const float shadowMax = fadeShadowMax;
    engine::Handle<engine::GameObject> shadow = fadeShadow;
    auto set = [target, shadow, shadowMax](float value) {
        if (auto* m = target.Get()) m->alphaCutoff = value;
        if (auto* s = shadow.Get())
            s->transform()->SetLocalScale(engine::Vector3::One() * (shadowMax * value));
    };
    set(from);
    bgTransitionTween = engine::TweenManager::Current().Value(from, to, time, set);
    bgTransitionTween
        .SetEase(QuillbeamGames::EaseUtility::TweenEase(QuillbeamGames::EaseStyle::QuintEaseOut))
        .SetTarget(this)
        .OnKill([disable, shadow] {
            if (auto* m = disable.Get()) SetMaskOn(m, false);
            if (auto* s = shadow.Get()) s->SetActive(false);
        });
}

}  // namespace Game
