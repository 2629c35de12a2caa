/*
 * Copies a text member unchanged between an entity and the store's text entry, passing an empty
 * text as the default when the key is read.
 */
#include "entity_to_prefs/field_handlers/StringFieldHandler.h"

#include "entity_to_prefs/PrefsProvider.h"

namespace EntityToPrefs {

std::optional<std::any> StringFieldHandler::GetValue(const std::string& fieldKey) {
    return std::any(PrefsProvider::GetString(fieldKey, ""));
}

void StringFieldHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& m,
                                  engine::Object& entity) {
    PrefsProvider::SetString(fieldKey, m.GetValue<std::string>(entity));
}

}  // namespace EntityToPrefs
