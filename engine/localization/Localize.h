#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;

// The parameters of the localised labels on its object: "{[name]}" in a translation shows the
// parameter's value. Main thread only.
class LocalizationParamsManager : public Behaviour {
  public:
    LocalizationParamsManager() = default;

    // Sets (or adds) the parameter; with `localize` the labels on the object show it at once.
    void SetParameterValue(const std::string& name, const std::string& value, bool localize = true);
    std::optional<std::string> GetParameterValue(const std::string& name) const;

    // (name, value) in the order they were first set.
    std::vector<std::pair<std::string, std::string>> _Params;
};

// A localised label: shows the current language's text of its term on the text label of its
// object, as TermPrefix + translation (its "{[name]}" parameters filled from the object's
// LocalizationParamsManager) + TermSuffix. A term without text shows the term itself (logged once
// by LocalizationManager); an empty term shows the prefix and suffix only. It localises when it is
// enabled, when its term changes, on OnLocalize, and whenever the language changes (it listens to
// LocalizationManager::OnLocalizeEvent from its wake-up to its destruction, weakly: a destroyed
// label is never called). After each localisation it raises onLocalize; when a listener changes
// the prefix or suffix there, the text is composed once more with them (no second event), so a
// font correction made on the event shows in the same pass. Main thread only.
class Localize : public Behaviour {
  public:
    Localize() = default;

    const std::string& Term() const { return mTerm; }
    // Sets the term and localises at once (when the term changed).
    void SetTerm(const std::string& term);
    const std::string& TermPrefix() const { return mTermPrefix; }
    const std::string& TermSuffix() const { return mTermSuffix; }
    // Stored only: the next localisation uses them.
    void SetTermPrefix(const std::string& prefix) { mTermPrefix = prefix; }
    void SetTermSuffix(const std::string& suffix) { mTermSuffix = suffix; }

    // Composes the text now and raises onLocalize.
    void OnLocalize();
    // The text label written (the object's), or nullptr.
    Text* target() const;
    // The language of the last localisation ("" before the first).
    const std::string& lastLanguage() const { return m_lastLanguage; }

    UIEvent<> onLocalize;

    void Awake() override;
    void OnEnable() override { OnLocalize(); }
    void OnDestroy() override;

    std::string mTerm;
    std::string mTermPrefix;
    std::string mTermSuffix;

  private:
    std::string Compose() const;
    Event<>::Token m_languageToken = 0;
    std::string m_lastLanguage;
};

}  // namespace engine
