#pragma once
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "engine/Vector.h"

namespace QuillbeamGames {
class PoolableObject;
}

namespace Game {

class NoteBehaviourBase;

// One chart note waiting to be spawned: its beat, its arrival point and the template of its
// note object. The agent of a tap or soda note, and the base of the normal and path agents.
// Agents live for one run. Main thread only.
class NoteAgent {
  public:
    // Destination at the origin (tap notes).
    NoteAgent(float beatTime, QuillbeamGames::PoolableObject* template_, bool isTutorialUse);
    // Soda notes.
    NoteAgent(float beatTime, const engine::Vector3& destinationPos,
              QuillbeamGames::PoolableObject* template_, bool isTutorialUse);
    virtual ~NoteAgent() = default;

    bool isTutorialUse = false;
    QuillbeamGames::PoolableObject* template_ = nullptr;
    float beatTime = 0.0f;
    engine::Vector3 destinationPos;
    // Copied from the template (true and 1 when it is not a note object).
    bool isCountHit = true;
    float noteScore = 1.0f;

    // Takes a note object of the template from its pool at the origin, initialises it and
    // registers it; nullptr when the template is missing or is no note object.
    virtual NoteBehaviourBase* Spawn();

    // Every note object spawned since the last clear (an object reused by its pool appears once
    // per spawn).
    static std::vector<engine::Handle<NoteBehaviourBase>> AllNoteBehaviourBase;
    // Every listed object still alive goes back to its pool; the list is emptied.
    static void ClearAllNoteBehaviourBase();
};

}  // namespace Game
