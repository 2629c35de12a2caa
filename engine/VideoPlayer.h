#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace engine {

class TypeRegistry;

// A video player on a scene object. The model keeps what the game changes on it: its audio
// tracks played straight to the output ("direct" audio), each of which can be muted. Decoding and
// drawing the pictures are not modelled.
class VideoPlayer : public Behaviour {
  public:
    VideoPlayer() = default;

    // Audio tracks of the clip (one by default).
    int audioTrackCount() const { return static_cast<int>(m_muted.size()); }
    void SetAudioTrackCount(int count);
    // False for a track that does not exist.
    bool GetDirectAudioMute(int track) const;
    // Nothing for a track that does not exist.
    void SetDirectAudioMute(int track, bool mute);

    // The clip it plays: a video resource's name (empty for none). Headless nothing is decoded:
    // a clip counts as prepared one frame after it is set, when prepareCompleted is raised once.
    const std::string& clip() const { return m_clip; }
    void SetClip(const std::string& clip);
    bool isPrepared() const { return m_prepared; }
    Event<VideoPlayer&> prepareCompleted;

    void Update() override;

  private:
    friend void RegisterAudioTypes(TypeRegistry& registry);
    std::vector<bool> m_muted = std::vector<bool>(1, false);
    std::string m_clip;
    bool m_prepared = false;
    int m_clipFrame = -1;  // the frame the clip was set in; -1 when nothing waits
};

}  // namespace engine
