#include "game/notes/NoteAgent_Normal.h"

#include "game/notes/NoteBehaviour.h"

namespace Game {

NoteAgent_Normal::NoteAgent_Normal(float beatTime_, const engine::Vector3& destinationPos_,
                                   QuillbeamGames::PoolableObject* template__,
                                   std::shared_ptr<NoteAgent_Normal> nextNote_, bool isTutorialUse_)
    : NoteAgent(beatTime_, destinationPos_, template__, isTutorialUse_),
      nextNote(std::move(nextNote_)) {}

NoteAgent_Normal::~NoteAgent_Normal() {
    std::shared_ptr<NoteAgent_Normal> next = std::move(nextNote);
    // While this is the last owner of the next agent, take its link first, so that destroying it
    // destroys nothing further.
    while (next && next.use_count() == 1) next = std::move(next->nextNote);
}

NoteBehaviourBase* NoteAgent_Normal::Spawn() {
    NoteBehaviourBase* spawned = NoteAgent::Spawn();
    auto* note = dynamic_cast<NoteBehaviour*>(spawned);
    if (!note) return spawned;
    note->SetNextNote(nextNote);
    if (isMarkNextNoteRightAfterSpawn) note->MarkNextNoteHint();
    spawned_note.Reset(note);
    return spawned;
}

void NoteAgent_Normal::MarkNextNoteHint() {
    // A pooled object that went back and now carries another note is not this agent's any more.
    NoteBehaviour* note = spawned_note.Get();
    if (note && note->gameObject()->activeSelf() && note->beatTime == beatTime) {
        note->MarkNextNoteHint();
    } else {
        isMarkNextNoteRightAfterSpawn = true;
    }
}

}  // namespace Game
