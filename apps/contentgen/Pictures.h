#pragma once
#include <filesystem>

namespace contentgen {

// The UI's pictures under the content root: the labels' inline sprite atlas
// (UI/TextSprites.png with its index UI/TextSprites.json: the set "Default" with the coin at 0,
// and the set "Digits" with the digits 0 to 10 at their own index), the first-death
// explanation's picture (UI/tut_die_img.png), the message bubble's pointer
// (UI/bubble_pointer.png), the run's heart (UI/heart.png) and the reward overlay's tapes by
// difficulty (UI/tape_a.png, UI/tape_b.png, UI/tape_c.png). Drawn from shapes with 4 x 4 samples
// per pixel, so a run is repeatable. False (said on stderr) when a file cannot be written.
bool WriteUiPictures(const std::filesystem::path& root);

}  // namespace contentgen
