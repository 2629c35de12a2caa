#pragma once

namespace Game {

class MainGamePlayData;
class Player;

// The note and road templates of the game scene (what the editor's prefabs hold), made outside
// every scene and set on the run data.
class NoteTemplates {
  public:
    static void Create(MainGamePlayData& run, Player* player);
};

}  // namespace Game
