/*
 * Places a tween at an absolute time and works out from it the pass, the direction and the
 * position to show. Goto starts the tween once its delay is over, ends the passes skipped,
 * renders, then runs the closing callbacks. Rendering writes through the track or, in a sequence,
 * calls Goto on the children, so nesting is plain recursion. Callbacks may kill the tween, which
 * is why killed is tested again before any further work.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineObject.h"
#include "engine/Log.h"

namespace engine {

TweenCore::TweenCore(std::unique_ptr<TweenTrack> track_, float duration_)
    : track(std::move(track_)), duration(std::max(0.0f, duration_)) {}

TweenCore::~TweenCore() = default;

void TweenCore::SetTarget(Object* target) {
    m_targetRaw = target;
    m_target.reset();
    m_targetEngineObject = nullptr;
    m_hasTarget = false;
    if (!target) return;
    m_target = target->weak_from_this();
    // An object that nobody owns through a shared pointer cannot be watched; it still names
    // the tween for Kill and Complete by target.
    m_hasTarget = !m_target.expired();
    m_targetEngineObject = dynamic_cast<const EngineObject*>(target);
}

bool TweenCore::TargetGone() const {
    if (!m_hasTarget) return false;
    // Expiry is tested first, since the raw engine pointer may be read only while the object
    // exists. The second test catches an object marked destroyed but still owned somewhere.
    if (m_target.expired()) return true;
    return m_targetEngineObject && m_targetEngineObject->IsDestroyed();
}

float TweenCore::FullDuration() const {
    if (loops < 0) return kInfinite;
    return delay + duration * static_cast<float>(std::max(loops, 1));
}

void TweenCore::Start() {
    m_started = true;
    if (track) track->Capture();
    Run(onStart);
}

void TweenCore::Goto(float total) {
    if (killed) return;
    if (TargetGone()) {
        Kill(false, true);
        return;
    }
    m_total = std::max(0.0f, total);
    if (!m_started) {
        if (m_total < delay) return;
        Start();
        if (killed) return;
    }
    const double t = std::max(0.0, static_cast<double>(m_total) - delay);
    const int passes = loops < 0 ? -1 : std::max(loops, 1);
    int loop = 0;
    double pos = 0;
    bool finished = false;
    // With no length there is nothing to divide by: a finite tween finishes at once, an endless
    // one shows its end on every call and does not finish here.
    if (duration <= 0) {
        loop = passes < 0 ? 0 : passes - 1;
        finished = passes >= 0;
    } else {
        // For a yoyo with delay 0.5, duration 2 and 3 loops, a total of 3 gives t = 2.5, n = 1 and
        // pos = 0.5; pass 1 runs backward, so 1.5 is rendered.
        const double n = std::floor(t / duration);
        if (passes >= 0 && n >= passes) {
            loop = passes - 1;
            pos = duration;
            finished = true;
        } else {
            loop = static_cast<int>(std::min(n, 1e9));
            pos = t - n * duration;
        }
    }
    // Passes ended on the way (the last one ends below, after its final look).
    while (m_completedLoops < loop) {
        // Children not yet reached are brought to the end of the pass, so a long frame skips none
        // of them. A restarting loop then rewinds them, as completed children would be passed over
        // in the next pass.
        if (IsSequence()) {
            const bool backward = loopType == LoopType::Yoyo && m_completedLoops % 2 == 1;
            RenderChildren(backward ? 0.0f : duration);
            if (killed) return;
            if (loopType == LoopType::Restart) RewindChildren(0);
        }
        ++m_completedLoops;
        Run(onStepComplete);
        if (killed) return;
    }
    if (m_completedLoops > loop) m_completedLoops = loop;
    const bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
    Render(static_cast<float>(backward ? duration - pos : pos));
    if (killed) return;
    Run(onUpdate);
    if (killed) return;
    if (!finished) {
        m_complete = false;
        return;
    }
    if (m_complete) return;
    m_complete = true;
    m_completedLoops = loop + 1;
    Run(onStepComplete);
    if (killed) return;
    Run(onComplete);
}

void TweenCore::Render(float position) {
    if (!track) {
        RenderChildren(position);
        return;
    }
    if (TargetGone()) return;  // never write to an object that went
    const float fraction = duration > 0 ? position / duration : 1.0f;
    track->Apply(ease ? ease(fraction) : fraction);
}

void TweenCore::RenderChildren(float position) {
    // Children placed after the position go back to their start, the latest first, so that the
    // earlier ones' values win where they animate the same thing.
    for (size_t i = m_children.size(); i-- > 0;) {
        auto& child = m_children[i];
        if (child.start > position && child.core->HasStarted()) child.core->Rewind();
    }
    for (size_t i = 0; i < m_children.size() && !killed; ++i) {
        // A copy stays valid if a callback adds a child and the vector moves its elements.
        const Child child = m_children[i];
        if (child.start > position) continue;
        const float full = child.core->FullDuration();
        // A child at 2 with a full length of 1 gets 1 when the sequence is at 5, and is skipped
        // from then on while complete.
        const float local = std::min(position - child.start, full);
        if (child.core->IsComplete() && local >= full) continue;
        child.core->Goto(local);
    }
}

void TweenCore::RewindChildren(float from) {
    for (size_t i = m_children.size(); i-- > 0;) {
        auto& child = m_children[i];
        if (child.start >= from && child.core->HasStarted()) child.core->Rewind();
    }
}

void TweenCore::Rewind() {
    if (m_started) {
        if (track)
            Render(0);
        else
            RewindChildren(0);
    }
    m_started = false;
    m_complete = false;
    m_total = 0;
    m_completedLoops = 0;
}

int TweenCore::s_muted = 0;

void TweenCore::Complete(bool withCallbacks) {
    if (withCallbacks) {
        CompleteNow();
        return;
    }
    // A count rather than a flag, so a nested muted completion does not end the silence early. It
    // is shared by all tweens, hence the decrement on a throw: without it every later callback
    // would stay silent.
    ++s_muted;
    try {
        CompleteNow();
    } catch (...) {
        --s_muted;
        throw;
    }
    --s_muted;
}

void TweenCore::CompleteNow() {
    if (killed || m_complete) return;
    if (loops >= 0) {
        Goto(FullDuration());
        return;
    }
    // An endless tween ends the pass it is in.
    if (!m_started) Start();
    if (killed) return;
    const bool backward = loopType == LoopType::Yoyo && m_completedLoops % 2 == 1;
    Render(backward ? 0.0f : duration);
    if (killed) return;
    Run(onUpdate);
    if (killed) return;
    m_complete = true;
    ++m_completedLoops;
    Run(onStepComplete);
    if (killed) return;
    Run(onComplete);
}

void TweenCore::Kill(bool complete, bool silent) {
    if (killed) return;
    if (complete) Complete();
    // Completing can run a callback that kills the tween; testing again keeps OnKill from running
    // twice.
    if (killed) return;
    // Set before OnKill, so a Kill made from that callback returns at once. Children are killed
    // silently: their own OnKill does not run.
    killed = true;
    for (auto& child : m_children) child.core->Kill(false, true);
    if (!silent) Run(onKill);
}

void TweenCore::AddChild(float start, std::shared_ptr<TweenCore> child) {
    if (!child || child.get() == this) return;
    start = std::max(0.0f, start);
    if (child->loops < 0) {
        Log::Warning("A tween that loops for ever cannot be placed in a sequence; it runs once.");
        child->loops = 1;
    }
    child->parent = this;
    child->paused = false;
    lastChildStart = start;
    // A child at 2 with delay 0.5 and two passes of 1 has a full length of 2.5, so a sequence of 3
    // grows to 4.5.
    duration = std::max(duration, start + child->FullDuration());
    m_children.push_back({start, std::move(child)});
}

}  // namespace engine
