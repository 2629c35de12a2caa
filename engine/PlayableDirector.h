#pragma once
#include <cstdint>

#include "engine/Behaviour.h"

namespace engine {

enum class PlayState : int32_t { Paused = 0, Playing = 1 };

// Stand-in for the engine's timeline director: no tracks, only its play state and time. A play
// ends by itself (back to Paused) once `duration` seconds of game time have passed. It counts the
// plays and stops asked of it, for tests.
class PlayableDirector : public Behaviour {
  public:
    void Play();
    void Stop();
    PlayState state() const { return m_state; }
    double time() const { return m_time; }

    int playCount() const { return m_playCount; }
    int stopCount() const { return m_stopCount; }

    float duration = 1.0f;  // seconds of the timeline

  protected:
    void Update() override;

  private:
    PlayState m_state = PlayState::Paused;
    double m_time = 0;
    int m_playCount = 0;
    int m_stopCount = 0;
};

}  // namespace engine
