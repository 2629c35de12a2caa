#pragma once
#include <string>

namespace Game {

// The localisation lookup of the song and pack records, the song library and the currencies:
// their texts go through the game's one localisation (engine::LocalizationManager), in its
// current language. Main thread only.
class SongTerms {
  public:
    // The current language's text of `term`; `fallback` when it has no text (or an empty one)
    // for the term, which the localisation logs once per term and language.
    static std::string Get(const std::string& term, const std::string& fallback);
};

}  // namespace Game
