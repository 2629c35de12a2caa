#include "game/songs/SongTerms.h"

namespace Game {

std::function<std::optional<std::string>(const std::string&)> SongTerms::Translate;

std::string SongTerms::Get(const std::string& term, const std::string& fallback) {
    if (Translate) {
        if (auto text = Translate(term)) return *text;
    }
    return fallback;
}

}  // namespace Game
