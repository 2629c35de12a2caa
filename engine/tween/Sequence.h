#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// A tween made of tweens placed on one timeline. A tween placed in a sequence is no longer
// stepped by itself: the sequence moves it, and its handle's playback calls (Kill, Complete,
// Restart, Pause, Play) act on the whole sequence. Place tweens before the first frame steps
// the sequence. A tween that loops for ever runs once when placed.
class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<TweenCore> core) : Tween(std::move(core)) {}

    // At the current end.
    Sequence& Append(const Tween& tween);
    // At the start of the tween placed last.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the sequence's start.
    Sequence& Insert(float seconds, const Tween& tween);
    // A pause at the current end.
    Sequence& AppendInterval(float seconds);
    // A call when the sequence's time passes the current end / `seconds`.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);
};

}  // namespace engine
