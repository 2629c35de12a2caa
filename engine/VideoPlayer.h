#pragma once
#include <vector>

#include "engine/Behaviour.h"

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

  private:
    friend void RegisterAudioTypes(TypeRegistry& registry);
    std::vector<bool> m_muted = std::vector<bool>(1, false);
};

}  // namespace engine
