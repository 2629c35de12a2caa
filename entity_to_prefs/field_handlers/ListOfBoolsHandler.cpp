/*
 * Stores a list of bools through the shared list templates, writing the items as "True" or
 * "False"; reading accepts any letter case, and one item that is neither word makes the whole read
 * return nothing.
 */
#include "entity_to_prefs/field_handlers/ListOfBoolsHandler.h"

#include "entity_to_prefs/field_handlers/detail/ListText.h"

namespace EntityToPrefs {

std::optional<std::any> ListOfBoolsHandler::GetValue(const std::string& fieldKey) {
    return detail::ReadList<bool>(fieldKey, ValuePrefix, ValueText::ParseBool,
                                  "a list of on/off values", &LogUndecodable);
}

void ListOfBoolsHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& m,
                                  engine::Object& entity) {
    detail::WriteList(fieldKey, ValuePrefix, m.GetValue<std::vector<bool>>(entity),
                      [](bool v) { return std::string(ValueText::FormatBool(v)); });
}

}  // namespace EntityToPrefs
