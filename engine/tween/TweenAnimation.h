#pragma once
#include "engine/Behaviour.h"
#include "engine/Vector.h"
#include "engine/tween/Tween.h"

namespace engine {

// A tween placed on an object in the editor: its UI rectangle's anchored position swings by
// `offset` and back (a yoyo loop) every `duration` seconds of game time, from the position it has
// when the tween starts. Only the axes with a non-zero offset are written, so code may move the
// other axes while it plays. It starts when the object is enabled (with `autoPlay`), Pause holds
// it where it is, Play goes on from there; disabling ends it with the swung axes back at its
// start. The swing eases in and out (smooth step). Main thread only.
class TweenAnimation : public Behaviour {
  public:
    TweenAnimation() = default;

    void Play();
    void Pause();
    bool isPlaying() const { return m_tween.IsPlaying(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { m_tween.Kill(); }
    bool UsesFrameLoop() const override { return false; }

    Vector3 offset{0, 12, 0};
    float duration = 0.5f;
    bool autoPlay = true;

  private:
    void Make();
    Tween m_tween;
    Vector3 m_from{0, 0, 0};  // the anchored position the running swing started from
};

}  // namespace engine
