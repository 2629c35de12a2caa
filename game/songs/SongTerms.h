#pragma once
#include <functional>
#include <optional>
#include <string>

namespace Game {

// The localisation lookup that song records and the library use. The localisation package sets
// `Translate`; with none set (or for a term it does not know) texts fall back as each caller
// documents. Main thread only.
class SongTerms {
  public:
    // The translation of a term, or nothing when the term is unknown.
    static std::function<std::optional<std::string>(const std::string&)> Translate;

    // The translation, or `fallback` when there is none.
    static std::string Get(const std::string& term, const std::string& fallback);
    static void Reset() { Translate = nullptr; }
};

}  // namespace Game
