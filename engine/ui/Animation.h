#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/Animator.h"

namespace engine {

// Plays named clips one at a time (the engine's simple clip player, beside the state-machine
// Animator): Play starts a clip from its beginning and stops every other; a clip plays for its
// length of scaled frame time and then stops. What a clip animates is content: the model keeps
// which clip plays, for how long, and how often each was started. Main thread only.
class Animation : public Behaviour {
  public:
    Animation() = default;

    // The default clip (m_Clip); false (and a warning) when it is not one of the clips.
    bool Play();
    // Starts the named clip; false (and a warning) for a clip it does not have.
    bool Play(const std::string& clip);
    void Stop();
    bool isPlaying() const { return !m_playing.empty(); }
    bool IsPlaying(const std::string& clip) const { return m_playing == clip; }
    // The clip playing ("" when none).
    const std::string& playingClip() const { return m_playing; }
    // How many times the clip was started.
    int PlayCount(const std::string& clip) const;
    bool HasClip(const std::string& clip) const;

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override;

    std::vector<AnimationClip> m_Clips;
    std::string m_Clip;
    bool m_PlayAutomatically = false;

  private:
    std::string m_playing;
    float m_time = 0;
    std::map<std::string, int> m_playCounts;
};

}  // namespace engine
