#pragma once
#include "engine/Behaviour.h"
#include "engine/Vector.h"

namespace engine {

// Stand-in for the engine's particle system: no particles are simulated, only whether it plays.
// A play that does not loop ends by itself once `duration` seconds of game time have passed.
// It counts the plays and stops asked of it, for tests.
class ParticleSystem : public Behaviour {
  public:
    void Play();
    void Stop();
    bool isPlaying() const { return m_playing; }

    int playCount() const { return m_playCount; }
    int stopCount() const { return m_stopCount; }

    float duration = 1.0f;  // seconds of one play
    bool loop = false;
    // The colour each particle starts with (straight RGBA, 0 to 1). Particles are not drawn, so
    // it is model state that the game sets and tests read; a change reaches the next play.
    Color startColor = Color::White();

  protected:
    void Update() override;

  private:
    bool m_playing = false;
    float m_time = 0;
    int m_playCount = 0;
    int m_stopCount = 0;
};

}  // namespace engine
