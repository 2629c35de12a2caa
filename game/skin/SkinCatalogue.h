#pragma once
#include <string>
#include <string_view>

namespace Game {

class PlayerSkinData;

// Reads the skin catalogue, the data the skin system's asset carries, from a content file:
//
//   { "gachaPrice_head": [0, 100, ...], "gachaPrice_body": [...], "gachaPrice_board": [...],
//     "heads": [ { "id", "unlockMethod", "itemSprite", "requireAdTimes",
//                  "position": [x, y, z], "rotation": [x, y, z] (degrees), "scale": [x, y, z],
//                  "parts": [ { "shape": "Sphere" | "Box" | "Cylinder" | "Disc",
//                               "size": [...], "offset": [x, y, z], "color": "#RRGGBB" } ] } ],
//     "bodyPaints": [ { "id", "unlockMethod", "itemSprite", "requireAdTimes", "color" } ],
//     "boardPaints": [ ... as bodyPaints ] }
//
// Sizes: a sphere's [radius], a box's [x, y, z], a cylinder's [radius, height], a disc's
// [radius]. A head's parts become one mesh in their colours on a template object (made when an
// engine is running); a paint's colour becomes its material. `unlockMethod` is the method's name
// ("Normal" when missing). An entry without an id, or with a field of the wrong kind, is logged
// with the file and the field and left out; the rest of the file still loads.
class SkinCatalogue {
  public:
    // Replaces the system's price lists and catalogue with `relative` under the built-in content
    // root. False (logged) when the file is missing or is not a JSON object.
    static bool Load(PlayerSkinData& data, std::string_view relative);
    // Puts every skin's icon (its `itemSprite` + ".png" under the built-in content root) in the
    // resources as a sprite under its `itemSprite`; an icon that cannot be read is logged.
    // Returns how many were registered. Load does this after reading.
    static int RegisterIcons(const PlayerSkinData& data);
    // The same from the text of such a file; `file` names it in the messages.
    static bool Read(PlayerSkinData& data, const std::string& text, const std::string& file);
};

}  // namespace Game
