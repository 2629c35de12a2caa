/*
 * Fills text labels from translated terms and keeps them current. A label subscribes to the
 * language event in Awake and localises through OnLocalize, which composes the text, writes it to
 * the object's Text and then tells its own listeners. Parameters live in a separate component on
 * the same object, which Compose reads each time and which can ask the labels to refresh after a
 * change.
 */
#include "engine/localization/Localize.h"

#include "engine/GameObject.h"
#include "engine/WeakListener.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A linear search keeps names unique and leaves an existing parameter at its place. That order
// matters, because Compose substitutes parameters in it.
void LocalizationParamsManager::SetParameterValue(const std::string& name, const std::string& value,
                                                  bool localize) {
    bool found = false;
    for (auto& [n, v] : _Params) {
        if (n == name) {
            v = value;
            found = true;
            break;
        }
    }
    if (!found) _Params.emplace_back(name, value);
    if (!localize || !gameObject()) return;
    for (auto* label : gameObject()->GetComponents<Localize>()) label->OnLocalize();
}

std::optional<std::string> LocalizationParamsManager::GetParameterValue(
    const std::string& name) const {
    for (const auto& [n, v] : _Params) {
        if (n == name) return v;
    }
    return std::nullopt;
}

void Localize::SetTerm(const std::string& term) {
    if (term == mTerm) return;
    mTerm = term;
    OnLocalize();
}

Text* Localize::target() const {
    return gameObject() ? gameObject()->GetComponent<Text>() : nullptr;
}

void Localize::Awake() {
    // A non-zero token means already subscribed, so a repeated Awake does not add a second
    // listener.
    if (m_languageToken != 0) return;
    m_languageToken = LocalizationManager::OnLocalizeEvent().Add(
        WeakListener<Localize>(this, std::function<void(Localize&)>([](Localize& label) {
                                   // Labels that are inactive skip the change; OnEnable localises
                                   // them when they come back.
                                   if (label.isActiveAndEnabled()) label.OnLocalize();
                               })));
}

void Localize::OnDestroy() {
    if (m_languageToken != 0) LocalizationManager::OnLocalizeEvent().Remove(m_languageToken);
    m_languageToken = 0;
}

std::string Localize::Compose() const {
    // An empty term skips the lookup, which could otherwise log a warning about a term with no
    // name.
    std::string text = mTerm.empty() ? "" : LocalizationManager::GetTranslation(mTerm);
    if (auto* params =
            gameObject() ? gameObject()->GetComponent<LocalizationParamsManager>() : nullptr) {
        for (const auto& [name, value] : params->_Params) {
            const std::string key = "{[" + name + "]}";
            // The search resumes after the inserted value, so a value containing its own key
            // cannot loop forever. With name = "Ann", "Hi {[name]}!" matches at 3, becomes "Hi
            // Ann!" and the search goes on from 6. Parameters later in the list are still searched
            // for inside values inserted earlier.
            for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
                text.replace(at, key.size(), value);
                at += value.size();
            }
        }
    }
    return mTermPrefix + text + mTermSuffix;
}

void Localize::OnLocalize() {
    m_lastLanguage = LocalizationManager::CurrentLanguage();
    Text* label = target();
    if (label) label->SetText(Compose());
    // Copies, not references: listeners may change the members during Invoke, and the comparison
    // below needs the values from before it.
    const std::string prefix = mTermPrefix, suffix = mTermSuffix;
    onLocalize.Invoke();
    if (label && (prefix != mTermPrefix || suffix != mTermSuffix)) label->SetText(Compose());
}

}  // namespace engine
