#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace engine {
class Text;
}

namespace Game {

// A label made of several terms: the translations of `terms` (or the entries themselves when
// they have no text), joined without separators, after the font prefix of the current language
// when `needFontMatPrefix`. It composes when enabled and when the language changes (it listens
// from its wake-up to its destruction, weakly), and only when the language differs from the one
// it composed last. Main thread only.
class LocalizeStringCombine : public engine::Behaviour {
  public:
    LocalizeStringCombine() = default;

    // Recomposes for the current language (nothing when it composed for it already).
    void Set();
    // The composed text of `terms` for `label` in the current language (the language argument is
    // accepted for the callers' form; only the current language's table is read).
    static std::string Combine(const engine::Text& label, const std::vector<std::string>& terms,
                               bool needFontMatPrefix, const std::string& language);

    void Awake() override;
    void OnEnable() override { Set(); }
    void OnDestroy() override;

    std::vector<std::string> terms;
    bool needFontMatPrefix = true;
    std::string lastLanguage;
    engine::Handle<engine::Text> label;

  private:
    engine::Event<>::Token m_languageToken = 0;
};

}  // namespace Game
