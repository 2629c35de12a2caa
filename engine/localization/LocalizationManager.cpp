/*
 * Keeps one process-wide state holding the current language, the tables read so far, the terms
 * already reported and the change event. Lookups go through TableOf, which reads a language's
 * table on first use and serves it from the cache afterwards. Changing the language loads its
 * table before raising the event, so listeners that look terms up find the new one in place.
 */
#include "engine/localization/LocalizationManager.h"

#include <map>
#include <set>
#include <utility>

#include "engine/ApplicationPaths.h"
#include "engine/Log.h"
#include "engine/localization/LanguageTable.h"

namespace engine {

namespace {

struct State {
    std::string language = LocalizationManager::kDefaultLanguage;
    std::optional<std::filesystem::path> folder;
    // Tables read so far, by language; a table that could not be read is kept empty so that
    // it is reported only once.
    std::map<std::string, LanguageTable> tables;
    // (language, term) pairs already reported as having no text.
    std::set<std::pair<std::string, std::string>> reported;
    Event<> onLocalize;
};

// Built on first call, so it is ready however early in the program a static method is used.
State& S() {
    static State state;
    return state;
}

// The reference points into the map, whose nodes stay put when other languages are added. It dies
// when the tables are cleared by SetTableFolder or Reset, so use it at once and do not keep it.
const LanguageTable& TableOf(const std::string& language) {
    auto& s = S();
    auto it = s.tables.find(language);
    if (it != s.tables.end()) return it->second;
    const auto file = LocalizationManager::TableFolder() / (language + ".json");
    auto table = LanguageTable::Load(file);
    if (!table) {
        Log::Error("Localisation: the " + language + " table cannot be used (" + table.why() +
                   "); its terms show their own text");
        // Caching the empty table also stops the file from being tried again: a file added later
        // is not seen until SetTableFolder, SetTable or Reset replaces the entry.
        return s.tables.emplace(language, LanguageTable{}).first->second;
    }
    // A mismatch only warns. The cache key stays the requested name, since lookups use that and
    // not the name inside the document.
    if (!table->language().empty() && table->language() != language)
        Log::Warning("Localisation: " + file.string() + " says it is the " + table->language() +
                     " table; it is used for " + language);
    return s.tables.emplace(language, std::move(table).value()).first->second;
}

}  // namespace

const std::string& LocalizationManager::CurrentLanguage() {
    return S().language;
}

void LocalizationManager::SetCurrentLanguage(const std::string& language) {
    auto& s = S();
    if (language == s.language) return;
    s.language = language;
    TableOf(language);  // read now, so a broken table is reported when the player picks it
    s.onLocalize.Invoke();
}

std::optional<std::string> LocalizationManager::TryGetTranslation(const std::string& term) {
    return TableOf(S().language).Find(term);
}

std::string LocalizationManager::GetTranslationOr(const std::string& term,
                                                  const std::string& fallback) {
    auto& s = S();
    auto text = TableOf(s.language).Find(term);
    // An entry with empty text counts as missing here, although TryGetTranslation returns it and
    // HasTerm says true for it.
    if (text && !text->empty()) return *text;
    // emplace tells whether the pair was new, so a label asking for the same missing term on every
    // refresh logs it once.
    if (s.reported.emplace(s.language, term).second)
        Log::Warning("Localisation: the " + s.language + " table has no text for the term \"" +
                     term + "\"");
    return fallback;
}

Event<>& LocalizationManager::OnLocalizeEvent() {
    return S().onLocalize;
}

void LocalizationManager::SetTableFolder(std::filesystem::path folder) {
    auto& s = S();
    s.folder = std::move(folder);
    // Both caches go together, so terms missing from the new folder's tables are reported afresh.
    // No event is raised: labels keep their old text until they next localise.
    s.tables.clear();
    s.reported.clear();
}

std::filesystem::path LocalizationManager::TableFolder() {
    auto& s = S();
    if (s.folder) return *s.folder;
    return ApplicationPaths::contentRoot().path / kTableFolder;
}

void LocalizationManager::SetTable(const std::string& language, LanguageTable table) {
    auto& s = S();
    s.tables.insert_or_assign(language, std::move(table));
    // Only this language's reports are dropped; those of other languages still hold.
    std::erase_if(s.reported, [&](const auto& entry) { return entry.first == language; });
}

void LocalizationManager::Reset() {
    S() = State{};
}

}  // namespace engine
