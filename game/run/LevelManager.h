#pragma once
#include <memory>

#include "engine/Vector.h"
#include "gamesystem/ComponentLifeCycle.h"

namespace engine {
class AudioClip;
}

namespace Game {

class AudioController;
class NoteBehaviourBase;

// The feedback of a run's notes: the hit sounds of normal and tap notes (through the
// low-latency mixer, so a hit is heard within a few milliseconds) and the miss sound. Soda
// notes make no sound here (the rider plays their coin sound). Main thread only.
class LevelManager : public QuillbeamGames::GameSystem::ComponentLifeCycle {
  public:
    // Settings.
    std::shared_ptr<engine::AudioClip> noteSfx;
    std::shared_ptr<engine::AudioClip> tapSfx;
    std::shared_ptr<engine::AudioClip> missSfx;

    // Injected.
    AudioController* audioController = nullptr;

    void Init() override {}
    // Every hit of a note object tagged "Note" or "Soda".
    void OnNoteHit(const engine::Vector3& position, NoteBehaviourBase* note, bool isPerfect);
    // Every counted miss.
    void OnNoteMissFX();
};

}  // namespace Game
