/*
 * Spawns a path note through the base agent, then tells it whether it is the first or last of its
 * road and which road it belongs to.
 */
#include "game/notes/NoteAgent_Path.h"

#include "game/notes/NoteBehaviour_Path.h"
#include "game/path/PathRoad.h"

namespace Game {

NoteAgent_Path::NoteAgent_Path(float beatTime_, const engine::Vector3& destinationPos_,
                               QuillbeamGames::PoolableObject* template__,
                               PathRoad* parentPathRoad_, bool isFirst_, bool isLast_,
                               bool isTutorialUse_)
    : NoteAgent(beatTime_, destinationPos_, template__, isTutorialUse_),
      parentPathRoad(parentPathRoad_),
      isFirst(isFirst_),
      isLast(isLast_) {}

NoteBehaviourBase* NoteAgent_Path::Spawn() {
    NoteBehaviourBase* spawned = NoteAgent::Spawn();
    // Set on each spawn, because a reused object may still carry the values of an earlier note.
    // When the spawn fails or gives another class, the cast is null and the base result is
    // returned unchanged.
    if (auto* note = dynamic_cast<NoteBehaviour_Path*>(spawned)) {
        note->SetIsFirst(isFirst);
        note->SetIsLast(isLast);
        note->SetParentPathRoad(parentPathRoad.Get());
    }
    return spawned;
}

}  // namespace Game
