#pragma once
#include <cstdint>

#include "engine/Behaviour.h"

namespace engine {

enum class PlayState : int32_t { Paused = 0, Playing = 1 };
// What a director does at the end of its timeline: Hold keeps playing at the last frame (its
// time stays at the duration until stopped); None stops and goes back to time 0.
enum class DirectorWrapMode : int32_t { Hold = 0, None = 2 };

// Stand-in for the engine's timeline director: no tracks, only its play state and time. Once
// `duration` seconds of game time have passed, a play ends by itself (back to Paused, time 0)
// with wrap mode None, or holds at time `duration` with Hold. It counts the plays and stops
// asked of it, for tests.
class PlayableDirector : public Behaviour {
  public:
    void Play();
    void Stop();
    PlayState state() const { return m_state; }
    double time() const { return m_time; }

    int playCount() const { return m_playCount; }
    int stopCount() const { return m_stopCount; }

    float duration = 1.0f;  // seconds of the timeline
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;

  protected:
    void Update() override;

  private:
    PlayState m_state = PlayState::Paused;
    double m_time = 0;
    int m_playCount = 0;
    int m_stopCount = 0;
};

}  // namespace engine
