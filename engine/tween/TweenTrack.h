#pragma once

namespace engine {

// What a value tween animates: reads its start when the tween starts and writes the value at an
// eased fraction of its way. Implemented by ValueTrack<T>.
class TweenTrack {
  public:
    virtual ~TweenTrack() = default;
    // Reads the start value (once; later calls keep it) and resolves a relative end.
    virtual void Capture() = 0;
    // Makes the tween run from its end value (offset from the current one when relative) back to
    // the current value, and writes the new start at once.
    virtual void MakeFrom() = 0;
    virtual void SetRelative(bool relative) = 0;
    virtual void Apply(float eased) = 0;
};

}  // namespace engine
