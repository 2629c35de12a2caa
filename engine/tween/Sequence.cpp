/*
 * Builds a timeline by handing tweens to the sequence's core, which stores them with their start
 * times and grows its duration. A killed sequence or an unusable tween leaves the timeline as it
 * was. The calls build on each other through two values on the core: duration, where the next
 * append goes, and lastChildStart, where the next join goes.
 */
#include "engine/tween/Sequence.h"

namespace engine {

namespace {

std::shared_ptr<TweenCore> Open(const std::weak_ptr<TweenCore>& weak) {
    auto core = weak.lock();
    if (!core || core->killed || !core->IsSequence()) return nullptr;
    return core;
}

// A tween that may join: alive and not placed elsewhere already.
std::shared_ptr<TweenCore> Placeable(const Tween& tween) {
    auto core = tween.Core();
    if (!core || core->killed) return nullptr;
    if (core->parent) {
        Log::Warning("A tween already placed in a sequence cannot be placed again.");
        return nullptr;
    }
    return core;
}

// Goto finishes a zero-length pass on its first look, and a completed child is skipped until it is
// rewound, so later steps do not repeat the call.
std::shared_ptr<TweenCore> Call(std::function<void()> callback) {
    auto core = std::make_shared<TweenCore>(nullptr, 0.0f);
    // A child sequence of length 0 with no children: the call is its completion.
    core->onComplete = std::move(callback);
    return core;
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    auto self = Open(m_core);
    auto child = Placeable(tween);
    if (self && child && child != self) self->AddChild(self->duration, std::move(child));
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    auto self = Open(m_core);
    auto child = Placeable(tween);
    if (self && child && child != self) self->AddChild(self->lastChildStart, std::move(child));
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    auto self = Open(m_core);
    auto child = Placeable(tween);
    if (self && child && child != self) self->AddChild(seconds, std::move(child));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Only duration moves: after a first tween of 2 seconds and an interval of 1, an append starts
    // at 3 but a join still starts at 0.
    if (auto self = Open(m_core)) self->duration += seconds > 0 ? seconds : 0;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto self = Open(m_core)) {
        const float last = self->lastChildStart;
        self->AddChild(self->duration, Call(std::move(callback)));
        // AddChild made the callback the last child; putting the old start back lets a following
        // Join line up with the last real tween.
        self->lastChildStart = last;
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (auto self = Open(m_core)) {
        const float last = self->lastChildStart;
        self->AddChild(seconds, Call(std::move(callback)));
        self->lastChildStart = last;
    }
    return *this;
}

}  // namespace engine
