/*
 * Turns each call on a handle into an operation on the shared core, which stays locked for the
 * length of the call. Settings go to the named tween itself, while playback calls climb to the
 * outermost sequence, since only that one is stepped. Calls that change something first check that
 * the core is alive; IsComplete, Elapsed, Duration and CompletedLoops do not, and can still read a
 * killed core while something owns it.
 */
#include "engine/tween/Tween.h"

namespace engine {

namespace {

std::shared_ptr<TweenCore> Alive(const std::weak_ptr<TweenCore>& weak) {
    auto core = weak.lock();
    if (!core || core->killed) return nullptr;
    return core;
}

// The root of a tween placed in a sequence: playback calls act on the whole sequence.
TweenCore* Root(TweenCore* core) {
    while (core->parent) core = core->parent;
    return core;
}

void KillIfDone(TweenCore& core) {
    if (core.IsComplete() && core.autoKill && !core.parent) core.Kill(false);
}

}  // namespace

bool Tween::IsActive() const {
    return Alive(m_core) != nullptr;
}

bool Tween::IsPlaying() const {
    // The paused flag is read from the root, while completion is the tween's own: a finished child
    // reads as not playing though its sequence runs on.
    auto core = Alive(m_core);
    return core && !Root(core.get())->paused && !core->IsComplete();
}

bool Tween::IsComplete() const {
    auto core = m_core.lock();
    return core && core->IsComplete();
}

float Tween::Elapsed() const {
    auto core = m_core.lock();
    return core ? core->elapsed() : 0.0f;
}

float Tween::Duration() const {
    auto core = m_core.lock();
    return core ? core->duration : 0.0f;
}

int Tween::CompletedLoops() const {
    auto core = m_core.lock();
    return core ? core->completedLoops() : 0;
}

void Tween::Kill(bool complete) {
    if (auto core = Alive(m_core)) Root(core.get())->Kill(complete);
}

void Tween::Complete(bool withCallbacks) {
    auto core = Alive(m_core);
    if (!core) return;
    TweenCore* root = Root(core.get());
    root->Complete(withCallbacks);
    // Muting ends when the core's Complete returns, so without callbacks the kill has to be silent
    // or OnKill would still run.
    if (withCallbacks)
        KillIfDone(*root);
    else if (root->IsComplete() && root->autoKill)
        root->Kill(false, true);
}

void Tween::Restart() {
    auto core = Alive(m_core);
    if (!core) return;
    TweenCore* root = Root(core.get());
    // Rewind puts the values back even when there is a delay; Goto(0) then starts a tween without
    // delay at once, OnStart and OnUpdate included, and leaves a delayed one waiting.
    root->Rewind();
    root->paused = false;
    root->Goto(0);
}

void Tween::Pause() {
    if (auto core = Alive(m_core)) Root(core.get())->paused = true;
}

void Tween::Play() {
    if (auto core = Alive(m_core)) Root(core.get())->paused = false;
}

void Tween::Goto(float seconds) {
    auto core = Alive(m_core);
    if (!core) return;
    TweenCore* root = Root(core.get());
    // Going back means starting over, so the callbacks passed run again: with four passes of 1
    // second and no delay, moving from 3.5 to 1.5 runs OnStart and one OnStepComplete.
    if (seconds < root->elapsed()) root->Rewind();
    root->Goto(seconds);
    KillIfDone(*root);
}

Tween& Tween::SetEase(EaseFunction ease) {
    if (auto core = Alive(m_core)) core->ease = std::move(ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto core = Alive(m_core)) core->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto core = Alive(m_core)) {
        // Any negative count becomes -1; 0 is kept but plays as one pass. A sequence measures a
        // child when it is placed, so a later change here does not lengthen the sequence.
        core->loops = count < 0 ? -1 : count;
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (auto core = Alive(m_core)) core->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto core = Alive(m_core)) core->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // A sequence has no track, so this leaves it unchanged.
    if (auto core = Alive(m_core))
        if (core->track) core->track->SetRelative(relative);
    return *this;
}

Tween& Tween::From() {
    if (auto core = Alive(m_core))
        if (core->track) core->track->MakeFrom();
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (auto core = Alive(m_core)) core->SetTarget(target);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto core = Alive(m_core)) core->id = std::move(id);
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    if (auto core = Alive(m_core)) core->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    if (auto core = Alive(m_core)) core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(Callback callback) {
    if (auto core = Alive(m_core)) core->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    if (auto core = Alive(m_core)) core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(Callback callback) {
    if (auto core = Alive(m_core)) core->onKill = std::move(callback);
    return *this;
}

}  // namespace engine
