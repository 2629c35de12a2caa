/*
 * Owns the tweens that run on their own and advances them once per Step. Tweens created during a
 * step wait in a second list, so the list being walked does not grow; Prune then merges them and
 * drops what was killed or placed in a sequence, which holds its own shared pointers. The calls
 * that kill or complete by target or id collect their matches first and act afterwards, because
 * callbacks may come back into the manager. They prune at once only outside a step.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {

// A placed tween does not count as live here, so calls by target or id reach it only through its
// sequence.
bool Live(const std::shared_ptr<TweenCore>& core) {
    return !core->killed && !core->parent;
}

void KillIfDone(TweenCore& core) {
    if (core.IsComplete() && core.autoKill) core.Kill(false);
}

}  // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Current() {
    return Engine::Current().Tweens();
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> core) {
    // Made first, since the push moves the pointer away.
    Tween handle(core);
    (m_stepping ? m_added : m_tweens).push_back(std::move(core));
    return handle;
}

Sequence TweenManager::CreateSequence() {
    auto core = std::make_shared<TweenCore>(nullptr, 0.0f);
    Sequence handle(core);
    (m_stepping ? m_added : m_tweens).push_back(std::move(core));
    return handle;
}

void TweenManager::Step(float scaledDelta, float unscaledDelta) {
    m_stepping = true;
    // Indexing, not iterators: callbacks may add tweens (they go to m_added) or kill some.
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        TweenCore& core = *m_tweens[i];
        // A completed tween without auto-kill stays in the list and is passed over until a rewind
        // clears its state.
        if (core.killed || core.parent || core.paused || core.IsComplete()) continue;
        try {
            core.Advance(core.unscaled ? unscaledDelta : scaledDelta);
            KillIfDone(core);
        } catch (...) {
            // A callback that throws ends its tween, not the frame.
            Log::Exception(std::current_exception());
            core.Kill(false, true);
        }
    }
    m_stepping = false;
    Prune();
}

void TweenManager::Prune() {
    m_tweens.erase(std::remove_if(m_tweens.begin(), m_tweens.end(),
                                  [](const auto& core) { return !Live(core); }),
                   m_tweens.end());
    if (m_added.empty()) return;
    auto added = std::move(m_added);
    m_added.clear();
    // A tween made during the step may already have been killed or placed by now.
    for (auto& core : added)
        if (Live(core)) m_tweens.push_back(std::move(core));
}

template <class Match>
std::vector<std::shared_ptr<TweenCore>> TweenManager::Matching(Match match) const {
    // Shared pointers are copied out, so the matches outlive any change their callbacks make to
    // the lists.
    std::vector<std::shared_ptr<TweenCore>> out;
    for (const auto* list : {&m_tweens, &m_added})
        for (const auto& core : *list)
            if (Live(core) && match(*core)) out.push_back(core);
    return out;
}

int TweenManager::Kill(const Object* target, bool complete) {
    // Without this, null would match the tweens that have no target.
    if (!target) return 0;
    auto found = Matching([&](const TweenCore& c) { return c.target() == target; });
    for (auto& core : found) core->Kill(complete);
    if (!m_stepping) Prune();
    return static_cast<int>(found.size());
}

int TweenManager::Complete(const Object* target, bool withCallbacks) {
    if (!target) return 0;
    auto found = Matching([&](const TweenCore& c) { return c.target() == target; });
    for (auto& core : found) {
        core->Complete(withCallbacks);
        if (withCallbacks)
            KillIfDone(*core);
        else if (core->IsComplete() && core->autoKill)
            core->Kill(false, true);
    }
    if (!m_stepping) Prune();
    return static_cast<int>(found.size());
}

int TweenManager::KillById(const std::string& id, bool complete) {
    // A tween's id is empty until set, so an empty id matches nothing rather than every unnamed
    // tween.
    auto found = Matching([&](const TweenCore& c) { return !id.empty() && c.id == id; });
    for (auto& core : found) core->Kill(complete);
    if (!m_stepping) Prune();
    return static_cast<int>(found.size());
}

int TweenManager::CompleteById(const std::string& id) {
    auto found = Matching([&](const TweenCore& c) { return !id.empty() && c.id == id; });
    for (auto& core : found) {
        core->Complete();
        KillIfDone(*core);
    }
    if (!m_stepping) Prune();
    return static_cast<int>(found.size());
}

void TweenManager::KillAll(bool complete) {
    auto found = Matching([](const TweenCore&) { return true; });
    for (auto& core : found) core->Kill(complete);
    if (!m_stepping) Prune();
}

void TweenManager::Clear() {
    for (auto& core : m_tweens) core->Kill(false, true);
    for (auto& core : m_added) core->Kill(false, true);
    // Step still holds a reference to the tween it is advancing, and emptying the list here could
    // free it.
    if (m_stepping) return;  // the step in progress prunes them
    m_tweens.clear();
    m_added.clear();
}

int TweenManager::Count(const Object* target) const {
    // Unlike in Kill, null stands for every target; paused tweens and completed ones still held
    // are counted too.
    auto found = Matching([&](const TweenCore& c) { return !target || c.target() == target; });
    return static_cast<int>(found.size());
}

}  // namespace engine
