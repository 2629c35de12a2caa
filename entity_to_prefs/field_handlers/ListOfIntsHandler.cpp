/*
 * Stores a list of ints through the shared list templates, so {7, -2} becomes "__li.7;-2"; an item
 * that is not a number or exceeds 32 bits makes the whole read return nothing.
 */
#include "entity_to_prefs/field_handlers/ListOfIntsHandler.h"

#include "entity_to_prefs/field_handlers/detail/ListText.h"

namespace EntityToPrefs {

std::optional<std::any> ListOfIntsHandler::GetValue(const std::string& fieldKey) {
    return detail::ReadList<int32_t>(fieldKey, ValuePrefix, ValueText::ParseInt32, "a list of ints",
                                     &LogUndecodable);
}

void ListOfIntsHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& m,
                                 engine::Object& entity) {
    detail::WriteList(fieldKey, ValuePrefix, m.GetValue<std::vector<int32_t>>(entity),
                      [](int32_t v) { return std::to_string(v); });
}

}  // namespace EntityToPrefs
