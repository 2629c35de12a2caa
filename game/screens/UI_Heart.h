#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine {
class Image;
class ParticleSystem;
}  // namespace engine

namespace Game {

class MainGamePlayData;

// The run's hearts on the "Play" page: one image per heart, in heart order, and one burst effect
// per heart. Every frame in which the run data's heart count differs from the one last shown,
// image i shows exactly when i < count; a loss plays the burst of each heart just lost, a gain
// (a regained heart, a continue's refill, a new run) plays none. Main thread.
class UI_Heart : public engine::Behaviour {
  public:
    // The run data; the game scene's own when not set. Nothing happens while there is none.
    MainGamePlayData* mainGamePlayData = nullptr;
    // Taken from the children "Heart0", "Heart1", ... and "Burst0", "Burst1", ... when the
    // component wakes, unless set.
    std::vector<engine::Handle<engine::Image>> heartImages;
    std::vector<engine::Handle<engine::ParticleSystem>> heartParticles;
    // The heart count last shown; it keeps its value from one run to the next.
    int heartCountCache = 0;

    void Awake() override;
    void Update() override;
    void SetHeart(int current, int cached, bool instant);
    // How many heart images show now.
    int ShownHearts() const;
};

}  // namespace Game
