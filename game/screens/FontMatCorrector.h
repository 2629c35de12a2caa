#pragma once
#include <string>

#include "game/GameTerms.h"

namespace engine {
class Text;
}

namespace Game {

// The font correction of localised text labels: each language names the font its texts are
// drawn in under the term "Language/TMPFont", and a label switches to it through a rich-text
// prefix. Screens put the prefix in front of the localised texts they write into labels.
// Main thread only.
class FontMatCorrector {
  public:
    static constexpr const char* fontTerm = GameTerms::kFontName;

    // "<font=\"F\" material=\"M\">" for the current language's font F; M is the label's shared
    // material name with the label's font asset name replaced by F (every occurrence), so a
    // label on "A" with "A_Outline" gets "B_Outline" in a language drawn in "B". Computed anew
    // on every call. When the language names no font, the label's own font is kept (the
    // missing term is logged once).
    static std::string GetPrefix(const engine::Text& label);
};

}  // namespace Game
