/*
 * Encodes lists of ints, texts and bools as one stored text each: a five-character prefix, then
 * the items joined by ";". Each handler supplies only its prefix, an item parser and an item
 * formatter; ReadList and WriteList do the rest. Reading is all or nothing, so one bad item
 * discards the list and logs a warning. Nothing is cached between calls.
 */
#include "engine/Log.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/field_handlers/ListOfBoolsHandler.h"
#include "entity_to_prefs/field_handlers/ListOfIntsHandler.h"
#include "entity_to_prefs/field_handlers/ListOfStringsHandler.h"
#include "entity_to_prefs/field_handlers/ValueText.h"

namespace EntityToPrefs {

namespace {

// Must equal the length of each prefix passed in, such as "__li.", because ReadItems cuts the text
// at this fixed position.
constexpr size_t kPrefixLength = 5;

// The item texts of a stored list: an empty list for a text shorter than the prefix (what a
// restored snapshot holds for a list deleted earlier) or for the bare prefix; nothing when the
// text carries another prefix.
std::optional<std::vector<std::string>> ReadItems(const std::string& fieldKey, std::string_view prefix) {
    std::string text = PrefsProvider::GetString(fieldKey, std::string(prefix));
    // This test comes before the prefix test, so a short text such as "abc" counts as an empty
    // list and logs no warning.
    if (text.size() < kPrefixLength) return std::vector<std::string>{};
    if (!ValueText::StartsWith(text, prefix)) return std::nullopt;
    std::string_view rest = std::string_view(text).substr(kPrefixLength);
    if (rest.empty()) return std::vector<std::string>{};
    // Empty parts are kept: "__li.3;;4" gives "3", "" and "4", and the empty one then fails to
    // parse as an int.
    return ValueText::Split(rest);
}

template <class T, class Parse>
std::optional<std::any> ReadList(const std::string& fieldKey, std::string_view prefix, Parse parse,
                                 const char* what, void (*log)(const std::string&, const std::string&, const std::string&)) {
    auto items = ReadItems(fieldKey, prefix);
    std::vector<T> list;
    if (items) {
        for (const auto& item : *items) {
            auto v = parse(item);
            if (!v) {
                // Dropping the items marks the whole list as undecodable, so the values already
                // parsed are never returned.
                items.reset();
                break;
            }
            list.push_back(*v);
        }
    }
    if (!items) {
        // The text is read again because ReadItems returns only the parts; the warning shows the
        // raw stored text.
        log(fieldKey, PrefsProvider::GetString(fieldKey, ""), what);
        return std::nullopt;
    }
    return std::any(std::move(list));
}

template <class T, class Format>
void WriteList(const std::string& fieldKey, std::string_view prefix, const std::vector<T>& list, Format format) {
    if (list.empty()) {
        // Deleting the key removes the old items; the next read then falls back to the bare prefix
        // and gives an empty list.
        PrefsProvider::DeleteKey(fieldKey);
        return;
    }
    std::string text(prefix);
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) text += ';';
        text += format(list[i]);
    }
    PrefsProvider::SetString(fieldKey, text);
}

}  // namespace

std::optional<std::any> ListOfIntsHandler::GetValue(const std::string& fieldKey) {
    return ReadList<int32_t>(fieldKey, ValuePrefix, ValueText::ParseInt32, "a list of ints", &LogUndecodable);
}
void ListOfIntsHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& m, engine::Object& entity) {
    WriteList(fieldKey, ValuePrefix, m.GetValue<std::vector<int32_t>>(entity),
              [](int32_t v) { return std::to_string(v); });
}

std::optional<std::any> ListOfStringsHandler::GetValue(const std::string& fieldKey) {
    // The parser accepts every item, so only a foreign prefix can make this read fail.
    return ReadList<std::string>(
        fieldKey, ValuePrefix, [](const std::string& s) { return std::optional<std::string>(s); }, "a list of texts",
        &LogUndecodable);
}
void ListOfStringsHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& m, engine::Object& entity) {
    auto list = m.GetValue<std::vector<std::string>>(entity);
    for (const auto& item : list) {
        if (item.find(';') != std::string::npos) {
            engine::Log::Warning("List item \"" + item + "\" of " + fieldKey +
                                 " holds the separator ';' and will read back as several items");
        }
    }
    WriteList(fieldKey, ValuePrefix, list, [](const std::string& s) { return s; });
}

std::optional<std::any> ListOfBoolsHandler::GetValue(const std::string& fieldKey) {
    return ReadList<bool>(fieldKey, ValuePrefix, ValueText::ParseBool, "a list of on/off values", &LogUndecodable);
}
void ListOfBoolsHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& m, engine::Object& entity) {
    WriteList(fieldKey, ValuePrefix, m.GetValue<std::vector<bool>>(entity),
              [](bool v) { return std::string(ValueText::FormatBool(v)); });
}

}  // namespace EntityToPrefs
