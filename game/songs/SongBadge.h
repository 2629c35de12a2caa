#pragma once
#include <optional>
#include <string>

#include "engine/Object.h"
#include "engine/Vector.h"

namespace Game {

// A badge shown on a song row; the list comes from the remote configuration as a JSON array
// stored under "PP_SongBadge".
class SongBadge : public engine::Object {
  public:
    std::string songId;
    // An HTML colour: "#RGB", "#RRGGBB", "#RRGGBBAA" or one of the basic colour names.
    std::string colorHex;
    // Localisation term of the badge's text.
    std::string i2Key;

    // `colorHex` parsed; white when it does not parse.
    engine::Color BadgeColor() const;
    // The translation of `i2Key`, or `i2Key` itself when the term is unknown.
    std::string DisplayText() const;

    // Parses an HTML colour; nothing when the text is not one.
    static std::optional<engine::Color> ParseHtmlColor(const std::string& text);
};

}  // namespace Game
