/*
 * Plays screen wipes by tweening a cover image's alpha from 0 to 1 while the material's invert
 * flag selects the direction. A wipe in picks a colour and activates the image; a wipe out reuses
 * that colour and deactivates the image when its tween completes. PlayTrainsitionOnce chains the
 * two in a coroutine with a wait between them. Requests pass through CoverOf, which turns a
 * missing cover into a logged error and no wipe.
 */
#include "game/scenekit/TrainsitionCoverController.h"

#include "engine/Block.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/tween/TweenManager.h"
#include "game/render/ShaderPropertiesController.h"
#include "utility/singletons/Yielders.h"

namespace Game {

namespace {

// Eases slowly at both ends: 0.25 gives 4 * 0.015625 = 0.0625, and 0.75 gives u = 0.5 and so
// 0.9375. Both branches meet at 0.5.
float InOutCubic(float t) {
    if (t < 0.5f) return 4.0f * t * t * t;
    float u = -2.0f * t + 2.0f;
    return 1.0f - u * u * u / 2.0f;
}

void SetInvert(TrainsitionCoverController::Cover& cover, float value) {
    // A cover without a material still fades its alpha; it just gets no direction flag.
    if (!cover.material) return;
    cover.material->SetFloat(
        ShaderPropertiesController::GetID(ShaderPropertiesController::ShaderProperty::_Invert),
        value);
}

}  // namespace

TrainsitionCoverController::Cover* TrainsitionCoverController::CoverOf(TrainsitionCoverType type) {
    // A negative type turns into a huge unsigned index, so the single upper-bound test rejects it
    // too. The returned pointer aims into covers and must not be kept across a change of that
    // list.
    auto index = static_cast<size_t>(type);
    if (index >= covers.size() || !covers[index].image.Get()) {
        engine::Log::Error("No cover of type " + std::to_string(static_cast<int>(type)) + " in [" +
                           GetName() + "].");
        return nullptr;
    }
    return &covers[index];
}

void TrainsitionCoverController::Init() {
    for (auto& cover : covers) {
        auto* image = cover.image.Get();
        if (!image) continue;
        image->gameObject()->SetActive(false);
        image->SetColor(ZeroA);
    }
}

void TrainsitionCoverController::FadeAlpha(Cover& cover, float time, std::function<void()> done) {
    engine::Image* image = cover.image.Get();
    // The tween outlives this call, so its callback holds a handle and looks the image up at each
    // step; once the image is destroyed the step does nothing.
    engine::Handle<engine::Image> handle = image;
    auto tween = engine::Engine::Current()
                     .Tweens()
                     .Value(0.0f, 1.0f, time,
                            [handle](float a) {
                                if (auto* img = handle.Get()) {
                                    // The colour is read back at each step and only its alpha
                                    // replaced, which preserves the tint chosen by the wipe in.
                                    engine::Color c = img->color();
                                    c.a = a;
                                    img->SetColor(c);
                                }
                            })
                     .SetEase(InOutCubic)
                     .SetTarget(image);
    if (done) tween.OnComplete(std::move(done));
}

void TrainsitionCoverController::PlayTrainsitionIn(TrainsitionCoverType type, float time) {
    Cover* cover = CoverOf(type);
    if (!cover) return;
    SetInvert(*cover, 0.0f);
    engine::Image* image = cover->image.Get();
    // The upper bound is left out of the draw: three colours give index 0 or 1, and two give 0. A
    // single colour is used directly, and an empty list leaves the image's present colour.
    if (RandomColor.size() >= 2) {
        int pick = engine::Random::Range(0, static_cast<int>(RandomColor.size()) - 1);
        image->SetColor(RandomColor[static_cast<size_t>(pick)]);
    } else if (RandomColor.size() == 1) {
        image->SetColor(RandomColor[0]);
    }
    image->gameObject()->SetActive(true);
    FadeAlpha(*cover, time, nullptr);
}

void TrainsitionCoverController::PlayTrainsitionOut(TrainsitionCoverType type, float time) {
    Cover* cover = CoverOf(type);
    if (!cover) return;
    // The image is not activated here, so a wipe out is visible only if an earlier wipe in, or
    // other code, switched it on.
    SetInvert(*cover, 1.0f);
    engine::Handle<engine::Image> handle = cover->image;
    FadeAlpha(*cover, time, [handle] {
        if (auto* img = handle.Get()) img->gameObject()->SetActive(false);
    });
}

namespace {

// The callback runs as soon as the wipe in has started, before the wait. intervel counts from that
// start too, not from the end of the wipe: with inTime 0.5 and intervel 0.8 the finished cover
// stands for about 0.3 s.
engine::Block TrainsitionOnce(TrainsitionCoverController* self,
                              TrainsitionCoverController::TrainsitionCoverType type, float inTime,
                              float outTime, float intervel, std::function<void()> onTrainsition) {
    self->PlayTrainsitionIn(type, inTime);
    if (onTrainsition) onTrainsition();
    co_yield QuillbeamGames::Yielders::GetSecondsWait(intervel);
    self->PlayTrainsitionOut(type, outTime);
}

}  // namespace

std::shared_ptr<engine::Routine> TrainsitionCoverController::PlayTrainsitionOnce(
    TrainsitionCoverType type, float inTime, float outTime, float intervel,
    std::function<void()> OnTrainsition) {
    return StartCoroutine(
        TrainsitionOnce(this, type, inTime, outTime, intervel, std::move(OnTrainsition)));
}

}  // namespace Game
