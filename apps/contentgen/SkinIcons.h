#pragma once
#include <filesystem>

namespace contentgen {

// The skins' icons, one 128 x 128 picture per skin of the hand-written catalogue (the source
// tree's content/Skins/Skins.json), under the content root at its `itemSprite` + ".png": a head
// drawn from the front from its shapes, a body paint as a rider's body in the paint, a board
// paint as a board. Drawn with 4 x 4 samples per pixel, so a run is repeatable. False (said on
// stderr) when the catalogue cannot be read or a file cannot be written.
bool WriteSkinIcons(const std::filesystem::path& root);

}  // namespace contentgen
