/*
 * Builds in code the objects that the level manager's feedback needs and wires each of them into
 * the manager's handles. The particle effects and the timeline become children of the manager's
 * object, while the two glow images hang under a separate canvas object. Sounds are taken over
 * from the scene's sound set. The manager's audio controller is not set here, and the manager
 * plays no sound until it has one.
 */
#include "game/run/LevelEffects.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayableDirector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/GameScene.h"
#include "game/run/LevelManager.h"

namespace Game {

namespace {

// Each effect gets a child object of its own, so the manager can move one to a hit position
// without shifting the others.
engine::ParticleSystem* Effect(engine::GameObject* parent, const std::string& name, float seconds,
                               bool loop = false) {
    auto* effect =
        engine::GameObject::CreateChild(name, parent)->AddComponent<engine::ParticleSystem>();
    effect->duration = seconds;
    effect->loop = loop;
    return effect;
}

// A full-screen image that lets touches through, off until its effect turns it on.
engine::Image* Glow(engine::GameObject* canvas, const std::string& name, const engine::Color& c) {
    auto* object = engine::RectTransform::CreateUIObject(name, canvas);
    auto* rect = engine::RectTransform::Of(object);
    // With the anchors on opposite corners the size delta is added to the parent's size, so zero
    // makes the image exactly as large as the canvas at any resolution.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(c);
    image->SetRaycastTarget(false);
    image->SetEnabled(false);
    return image;
}

}  // namespace

LevelManager* LevelEffects::Add(engine::Scene& scene, const GameSceneSounds& sounds) {
    auto* object = engine::GameObject::Create("LevelManager", &scene);
    auto* level = object->AddComponent<LevelManager>();
    level->shakeStrengh = kHitShakeStrength;
    level->noteSfx = sounds.noteHit;
    level->tapSfx = sounds.tapHit;
    level->missSfx = sounds.miss;
    level->hurtExplodeSFX = sounds.hurtExplode;
    level->looseExplodeSFX = sounds.looseExplode;

    level->onBeatParticle.Reset(Effect(object, "OnBeatParticle", 0.5f));
    level->onBeatParticle_Perfect.Reset(Effect(object, "OnBeatParticle_Perfect", 0.5f));
    level->onBeatParticle_Tap.Reset(Effect(object, "OnBeatParticle_Tap", 0.6f));
    level->onBeatParticle_TapPerfect.Reset(Effect(object, "OnBeatParticle_TapPerfect", 0.6f));
    level->missParticle.Reset(Effect(object, "MissParticle", 0.5f));
    level->hurtExplodeVFX.Reset(Effect(object, "HurtExplodeVFX", 1.0f));
    level->looseExplodeVFX.Reset(Effect(object, "LooseExplodeVFX", 1.5f));
    level->reviveParticleSystem.Reset(Effect(object, "ReviveParticleSystem", 1.5f));
    // Runs for as long as the rider surfs; the glow's end stops it.
    level->pathGlowParticle.Reset(Effect(object, "PathGlowParticle", 1.0f, true));

    auto* director = engine::GameObject::CreateChild("EnterTimeLine", object)
                         ->AddComponent<engine::PlayableDirector>();
    // Hold keeps the director's time at its duration once the end is reached, which is what the
    // manager's wait checks. The manager then stops the director itself.
    director->duration = kEnterTimeLineDuration;
    director->extrapolationMode = engine::DirectorWrapMode::Hold;
    level->enterTimeLine.Reset(director);

    auto* canvasObject = engine::GameObject::Create("LevelGlowCanvas", &scene);
    // The glows stretch to their parent's rectangle, so the canvas object needs one of its own.
    engine::RectTransform::Ensure(canvasObject);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kGlowCanvasSortingOrder);
    level->tapGlow.Reset(Glow(canvasObject, "TapGlow", kTapGlowColor));
    level->pathGlow.Reset(Glow(canvasObject, "PathGlow", kPathGlowColor));
    return level;
}

}  // namespace Game
