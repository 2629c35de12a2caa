#pragma once
#include <cstdint>

namespace Game {

// Place of a path note in its road; registered as "PathRoad+PathStat" (the road component
// names it PathRoad::PathStat).
enum class PathStat : int32_t { Middle = 0, Start = 1, End = 2 };

// Stage look of a song; registered as "EnvironmentController+EnvSetType".
enum class EnvSetType : int32_t {
    Purple = 0,
    BlueGreen = 1,
    Orange = 2,
    RedBlack = 3,
    OldGray = 4,
    Count = 5
};

// The nine lanes of the 3x3 grid, row by row from the top left; registered as
// "NoteBehaviourBase+NormalNoteTrack".
enum class NormalNoteTrack : int32_t {
    LeftTop = 0,
    Top = 1,
    RightTop = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    LeftButtom = 6,
    Buttom = 7,
    RightButtom = 8,
    Count = 9,
};

}  // namespace Game
