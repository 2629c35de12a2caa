#pragma once
#include "engine/Behaviour.h"

namespace Game {

// Sits on a refraction particle effect and tells the refraction screen grab whether any such
// effect is showing: isShow turns true on every frame the particle system of its object plays
// and false on the frame that particle system is found stopped. The flag is shared by every
// refraction effect. Main thread only.
class RefractionSwitch : public engine::Behaviour {
  public:
    static bool isShow;

    static void ResetStatics() { isShow = false; }

    void Update() override;

  private:
    // The particle system played on the last update: its stop is reported once.
    bool m_wasPlaying = false;
};

}  // namespace Game
