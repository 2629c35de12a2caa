/*
 * Stores a list of texts through the shared list templates; items are taken as they are, so a read
 * fails only on a foreign prefix.
 */
#include "entity_to_prefs/field_handlers/ListOfStringsHandler.h"

#include "engine/Log.h"
#include "entity_to_prefs/field_handlers/detail/ListText.h"

namespace EntityToPrefs {

std::optional<std::any> ListOfStringsHandler::GetValue(const std::string& fieldKey) {
    return detail::ReadList<std::string>(
        fieldKey, ValuePrefix, [](const std::string& s) { return std::optional<std::string>(s); },
        "a list of texts", &LogUndecodable);
}

void ListOfStringsHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& m,
                                    engine::Object& entity) {
    auto list = m.GetValue<std::vector<std::string>>(entity);
    // This loop only warns and the list is still written: {"a;b"} becomes "__ls.a;b" and returns
    // as the two items "a" and "b".
    for (const auto& item : list) {
        if (item.find(';') != std::string::npos) {
            engine::Log::Warning("List item \"" + item + "\" of " + fieldKey +
                                 " holds the separator ';' and will read back as several items");
        }
    }
    detail::WriteList(fieldKey, ValuePrefix, list, [](const std::string& s) { return s; });
}

}  // namespace EntityToPrefs
