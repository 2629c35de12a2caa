#pragma once
#include <filesystem>

namespace contentgen {

// The UI's pictures under the content root: the labels' inline sprite atlas
// (UI/TextSprites.png with its index UI/TextSprites.json: the set "Default" with the coin at 0,
// and the set "Digits" with the digits 0 to 10 at their own index), the first-death
// explanation's picture (UI/tut_die_img.png), the message bubble's pointer
// (UI/bubble_pointer.png), the run's heart (UI/heart.png) and the reward overlay's tapes by
// difficulty (UI/tape_a.png, UI/tape_b.png, UI/tape_c.png), the notification dot (UI/dot.png)
// and the pack panel's tape rolls and backgrounds by difficulty
// (UI/Difficulty/tape_roll_{A,B,C,Last}.png, UI/Difficulty/bg_{A,B,C,Last}.png). Drawn from shapes
// with 4 x 4 samples per pixel, so a run is repeatable. False (said on stderr) when a file cannot
// be written.
bool WriteUiPictures(const std::filesystem::path& root);

}  // namespace contentgen
