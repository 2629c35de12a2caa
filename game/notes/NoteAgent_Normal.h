#pragma once
#include <memory>

#include "game/notes/NoteAgent.h"

namespace Game {

class NoteBehaviour;

// The agent of a normal lane note, linked to the agent of the next normal note in time.
class NoteAgent_Normal : public NoteAgent {
  public:
    NoteAgent_Normal(float beatTime, const engine::Vector3& destinationPos,
                     QuillbeamGames::PoolableObject* template_,
                     std::shared_ptr<NoteAgent_Normal> nextNote, bool isTutorialUse);
    // Lets go of the chain of later agents one by one: a chart's chain is as long as its normal
    // notes, too long to unwind recursively.
    ~NoteAgent_Normal() override;

    std::shared_ptr<NoteAgent_Normal> nextNote;
    engine::Handle<NoteBehaviour> spawned_note;
    bool isMarkNextNoteRightAfterSpawn = false;

    NoteBehaviourBase* Spawn() override;
    // Shows the next-note look on the spawned object, or on the object as soon as it spawns.
    void MarkNextNoteHint();
};

}  // namespace Game
