#pragma once

namespace Game {

class EnvironmentController;
class MainGamePlayData;
class Player;

// The note and road templates of the game scene (what the editor's prefabs hold), made outside
// every scene and set on the run data. They draw with the stage's shared note materials, so a
// backdrop recolours every note: lane notes with NoteBlock_Normal (NoteBlock_HintCenter while
// marked as the next note), tap notes with NoteBlock_TapEdge, soda notes with NoteBlock_SodaBox,
// path notes and the road with NotePath.
class NoteTemplates {
  public:
    static void Create(MainGamePlayData& run, Player* player, EnvironmentController& stage);
};

}  // namespace Game
