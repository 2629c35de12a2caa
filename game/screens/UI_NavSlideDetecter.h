#pragma once
#include "engine/Behaviour.h"

namespace Game {

// Marks a UI rectangle where a press never starts a page swipe (a horizontal list, say). It
// registers with the swipe while enabled and says each frame whether the pointer lies inside
// its drawn rectangle. Main thread only.
class UI_NavSlideDetecter : public engine::Behaviour {
  public:
    // Off: `isInside` keeps its last value.
    bool enable = true;
    bool isInside = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Recomputes `isInside` from the pointer position now (the swipe asks at a press, before
    // this frame's own update may have run).
    void Refresh();
};

}  // namespace Game
