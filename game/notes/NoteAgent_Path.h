#pragma once
#include "game/notes/NoteAgent.h"

namespace Game {

class PathRoad;

// The agent of one path note of a road.
class NoteAgent_Path : public NoteAgent {
  public:
    NoteAgent_Path(float beatTime, const engine::Vector3& destinationPos,
                   QuillbeamGames::PoolableObject* template_, PathRoad* parentPathRoad,
                   bool isFirst, bool isLast, bool isTutorialUse = false);

    engine::Handle<PathRoad> parentPathRoad;
    bool isFirst = false;
    bool isLast = false;

    NoteBehaviourBase* Spawn() override;
};

}  // namespace Game
