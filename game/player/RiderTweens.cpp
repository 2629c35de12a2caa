/*
 * Runs timed callbacks over one flat list that mixes the tweens of different owners. Add appends
 * an entry; Step advances its clock, feeds its apply callback the eased progress and drops it when
 * its time is up. Complete and Kill take out one owner's entries early. The owner pointer is
 * compared but not dereferenced here, so it serves purely as a grouping key.
 */
#include "game/player/RiderTweens.h"

#include <algorithm>

#include "utility/utilitys/EaseUtility.h"

namespace Game {

namespace {
float Eased(QuillbeamGames::EaseStyle ease, float p) {
    const auto& fn = QuillbeamGames::EaseUtility::Get(ease);
    // A style without a function falls back to linear progress.
    return fn ? fn(p, 0.0f, 1.0f, 1.0f) : p;
}
}  // namespace

void RiderTweens::Add(const engine::Object* owner, float delay, float duration,
                      QuillbeamGames::EaseStyle ease, Apply apply,
                      std::function<void()> onComplete) {
    m_tweens.push_back(
        Tween{owner, delay, duration, 0.0f, ease, std::move(apply), std::move(onComplete), false});
}

void RiderTweens::Complete(const engine::Object* owner, bool withActions) {
    // Actions may add tweens; finish the matching ones from a copy.
    std::vector<Tween> finishing;
    // A stable partition keeps the matching tweens intact, where remove_if could leave them
    // moved-from, and finishes them in the order they were added.
    auto it = std::stable_partition(m_tweens.begin(), m_tweens.end(),
                                    [&](const Tween& t) { return t.owner != owner; });
    finishing.assign(std::make_move_iterator(it), std::make_move_iterator(m_tweens.end()));
    m_tweens.erase(it, m_tweens.end());
    for (auto& t : finishing) {
        if (t.apply) t.apply(1.0f);
        if (withActions && t.onComplete) t.onComplete();
    }
}

void RiderTweens::Kill(const engine::Object* owner) {
    m_tweens.erase(std::remove_if(m_tweens.begin(), m_tweens.end(),
                                  [&](const Tween& t) { return t.owner == owner; }),
                   m_tweens.end());
}

void RiderTweens::Step(float delta) {
    std::vector<std::function<void()>> actions;
    for (auto& t : m_tweens) {
        t.elapsed += delta;
        if (t.elapsed < t.delay) continue;
        // elapsed includes the delay: delay 0.5, duration 2 and elapsed 1.5 give p = 0.5. A zero
        // duration finishes on the first step that reaches the delay.
        float p = t.duration > 0 ? (t.elapsed - t.delay) / t.duration : 1.0f;
        if (p >= 1.0f) {
            p = 1.0f;
            t.done = true;
        }
        if (t.apply) t.apply(t.done ? 1.0f : Eased(t.ease, p));
        if (t.done && t.onComplete) actions.push_back(std::move(t.onComplete));
    }
    m_tweens.erase(
        std::remove_if(m_tweens.begin(), m_tweens.end(), [](const Tween& t) { return t.done; }),
        m_tweens.end());
    // Actions run after the loop and the erase because they may call Add or Kill, which change
    // m_tweens.
    for (auto& a : actions) a();
}

int RiderTweens::Count(const engine::Object* owner) const {
    return static_cast<int>(std::count_if(m_tweens.begin(), m_tweens.end(),
                                          [&](const Tween& t) { return t.owner == owner; }));
}

}  // namespace Game
