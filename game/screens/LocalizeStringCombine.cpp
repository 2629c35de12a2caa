/*
 * Composes one label from several translated terms. Enabling the component and the language event
 * both lead to Set, which compares languages and passes the joined text from Combine to the label
 * that Awake cached.
 */
#include "game/screens/LocalizeStringCombine.h"

#include "engine/GameObject.h"
#include "engine/WeakListener.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Graphic.h"
#include "game/screens/FontMatCorrector.h"

namespace Game {

void LocalizeStringCombine::Awake() {
    label.Reset(GetComponent<engine::Text>());
    // Token 0 means not subscribed, so a repeated Awake adds no second listener.
    if (m_languageToken != 0) return;
    m_languageToken = engine::LocalizationManager::OnLocalizeEvent().Add(
        engine::WeakListener<LocalizeStringCombine>(
            this, std::function<void(LocalizeStringCombine&)>(
                      [](LocalizeStringCombine& c) { c.Set(); })));
}

void LocalizeStringCombine::OnDestroy() {
    if (m_languageToken != 0)
        engine::LocalizationManager::OnLocalizeEvent().Remove(m_languageToken);
    // Back to 0, so a second call skips Remove and a later Awake can subscribe again.
    m_languageToken = 0;
}

void LocalizeStringCombine::Set() {
    const std::string& current = engine::LocalizationManager::CurrentLanguage();
    if (lastLanguage == current) return;
    lastLanguage = current;
    if (auto* l = label.Get()) l->SetText(Combine(*l, terms, needFontMatPrefix, ""));
}

std::string LocalizeStringCombine::Combine(const engine::Text& label,
                                           const std::vector<std::string>& terms,
                                           bool needFontMatPrefix, const std::string&) {
    std::string out = needFontMatPrefix ? FontMatCorrector::GetPrefix(label) : "";
    for (const auto& term : terms) {
        auto text = engine::LocalizationManager::TryGetTranslation(term);
        // With "A" translated as "Hi" and "B" untranslated, the terms {"A", "B"} append "HiB".
        out += text && !text->empty() ? *text : term;
    }
    return out;
}

}  // namespace Game
