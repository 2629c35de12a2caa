/*
 * Forwards term lookups to the localisation manager, keeping no text or state here.
 */
#include "game/songs/SongTerms.h"

#include "engine/localization/LocalizationManager.h"

namespace Game {

std::string SongTerms::Get(const std::string& term, const std::string& fallback) {
    return engine::LocalizationManager::GetTranslationOr(term, fallback);
}

}  // namespace Game
