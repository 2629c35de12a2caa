#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "engine/localization/LanguageTable.h"

namespace engine {

// The platform's localisation service: the current language, its table of terms and the event
// that says the language changed. The table of a language L is read from
// <content root>/Localization/L.json (see LanguageTable) the first time a term is looked up in
// L. A missing or malformed table is logged once per language and leaves the language with no
// terms, so every lookup falls back to the term's own text.
//
// Main thread only: screens look terms up and listen for the event on the main thread.
class LocalizationManager {
  public:
    static constexpr const char* kDefaultLanguage = "English";
    // Below the content root.
    static constexpr const char* kTableFolder = "Localization";

    // The current language's name ("English" until SetCurrentLanguage says otherwise).
    static const std::string& CurrentLanguage();
    // Makes `language` current and raises OnLocalizeEvent, so localised labels show it at once.
    // Setting the language that is already current does nothing (no event).
    static void SetCurrentLanguage(const std::string& language);

    // The current language's text of `term`, or nothing when its table does not hold the term.
    // Not logged: for callers that have a fallback of their own.
    static std::optional<std::string> TryGetTranslation(const std::string& term);
    static bool HasTerm(const std::string& term) { return TryGetTranslation(term).has_value(); }
    // The text of `term`; the term's own text when the current language has no text (or an
    // empty one) for it, logged once per term and language.
    static std::string GetTranslation(const std::string& term) {
        return GetTranslationOr(term, term);
    }
    // As GetTranslation, with `fallback` in place of the term's own text.
    static std::string GetTranslationOr(const std::string& term, const std::string& fallback);

    // Raised after the current language changed, with the new language already current.
    static Event<>& OnLocalizeEvent();

    // Where the tables are read from instead of <content root>/Localization (tests, tools).
    // Drops the tables read so far.
    static void SetTableFolder(std::filesystem::path folder);
    static std::filesystem::path TableFolder();
    // Uses `table` as the table of `language` from now on instead of reading its file (tests,
    // tools); terms reported as having no text in that language may be reported again.
    static void SetTable(const std::string& language, LanguageTable table);

    // Back to English, no tables read, no listeners, no folder override. Test fixtures call it.
    static void Reset();
};

}  // namespace engine
