/*
 * Shakes a transform by adding a noise offset to its position and taking it off again before the
 * next one. A single shaker object, created on demand, runs every shake as its own coroutine, and
 * each shake keeps its seeds, age and last offset in its own frame. Shakes on one transform
 * therefore add up, and movement from elsewhere is kept.
 */
#include "utility/components/PerlinShaker.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "utility/utilitys/EaseUtility.h"
#include "utility/utilitys/PerlinNoise.h"

namespace QuillbeamGames {

namespace {
constexpr float kTwoPi = 6.2831855f;
constexpr float kSeedRange = 10.0f;

engine::Vector2 RandomSeed() {
    const float x = engine::Random::Range(-1.0f, 1.0f) * kSeedRange;
    const float y = engine::Random::Range(-1.0f, 1.0f) * kSeedRange;
    return {x, y};
}

// A random direction of length motion: the path through the noise, in noise units per second.
engine::Vector2 RandomMotion(float motion) {
    const float angle = engine::Random::Range(0.0f, kTwoPi);
    return {std::cos(angle) * motion, std::sin(angle) * motion};
}

float AxisOffset(float strength, const engine::Vector2& seed, float magnetude) {
    // Centres the noise on zero: a sample of 0.75 gives (0.75 - 0.5) * 2 = half of the magnitude
    // at full strength.
    return strength * (PerlinNoise::Sample(seed.x, seed.y) - 0.5f) * 2.0f * magnetude;
}
}  // namespace

PerlinShaker* PerlinShaker::Instance() {
    if (auto* live = s_instance.Get()) return live;
    auto* go = engine::GameObject::Create("PerlinShaker");
    // Keeps the shaker, and the shakes it runs, across scene loads. If it is destroyed all the
    // same, the next call creates another.
    engine::Engine::Current().DontDestroyOnLoad(go);
    s_instance.Reset(go->AddComponent<PerlinShaker>());
    return s_instance.Get();
}

std::shared_ptr<engine::Routine> PerlinShaker::ShakePosition(engine::Transform* transform,
                                                             engine::Vector3 magnetude,
                                                             float duration, float motion,
                                                             bool isSexy, bool isIgnoreTimeScale,
                                                             EaseStyle easeStyle) {
    return Instance()->StartCoroutine(Shaking(engine::Handle<engine::Transform>(transform),
                                              magnetude, duration, motion, isSexy,
                                              isIgnoreTimeScale, easeStyle));
}

engine::Block PerlinShaker::Shaking(engine::Handle<engine::Transform> transform,
                                    engine::Vector3 magnetude, float duration, float motion,
                                    bool isSexy, bool isIgnoreTimeScale, EaseStyle easeStyle) {
    const float lifeTime = duration;
    float age = duration;
    engine::Vector3 offset = engine::Vector3::Zero();
    engine::Vector2 seedX = RandomSeed();
    engine::Vector2 seedY = RandomSeed();
    engine::Vector2 seedZ = RandomSeed();
    const engine::Vector2 motionVectX = RandomMotion(motion);
    const engine::Vector2 motionVectY = RandomMotion(motion);
    const engine::Vector2 motionVectZ = RandomMotion(motion);

    for (;;) {
        engine::Transform* target = transform.Get();
        // A duration of 0 or less ends here on the first pass, before the division by lifeTime.
        // The target is fetched anew at each step because it may be destroyed between frames.
        if (!target || age <= 0) {
            if (target) target->SetPosition(target->position() - offset);
            co_return;
        }
        target->SetPosition(target->position() - offset);
        auto& eng = engine::Engine::Current();
        const float dt = isIgnoreTimeScale ? eng.unscaledDeltaTime() : eng.deltaTime();
        age -= dt;
        // Clamped at 0: in the last step the age may run below 0, where the equations would
        // give the amplitude a small bump instead of nothing.
        const float r = std::max(age / lifeTime, 0.0f);
        // The remaining fraction is multiplied by its eased value: halfway, an eased 0.5 gives a
        // strength of 0.25.
        const float strength = r * EaseUtility::EasedLerp(0.0f, 1.0f, r, easeStyle);
        // With isSexy the walk through the noise slows as the strength falls; otherwise its speed
        // stays constant.
        const float travel = (isSexy ? strength : 1.0f) * dt;
        seedX += motionVectX * travel;
        seedY += motionVectY * travel;
        seedZ += motionVectZ * travel;
        offset = {AxisOffset(strength, seedX, magnetude.x),
                  AxisOffset(strength, seedY, magnetude.y),
                  AxisOffset(strength, seedZ, magnetude.z)};
        target->SetPosition(target->position() + offset);
        co_yield nullptr;
    }
}

}  // namespace QuillbeamGames
