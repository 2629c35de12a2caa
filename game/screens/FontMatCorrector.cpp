/*
 * Builds the rich-text tag that switches a label to the current language's font and to the
 * material named after that font.
 */
#include "game/screens/FontMatCorrector.h"

#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Graphic.h"

namespace Game {

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        // Continues behind the inserted text; otherwise replacing "A" with "AB" would find its own
        // result again and never end.
        at += to.size();
    }
    return text;
}

}  // namespace

std::string FontMatCorrector::GetPrefix(const engine::Text& label) {
    const std::string& own = label.fontAssetName();
    const std::string font = engine::LocalizationManager::GetTranslationOr(fontTerm, own);
    const std::string material = ReplaceAll(label.sharedMaterialName(), own, font);
    return "<font=\"" + font + "\" material=\"" + material + "\">";
}

}  // namespace Game
