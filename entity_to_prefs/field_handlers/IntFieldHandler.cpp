/*
 * Copies a 32-bit int member from an entity into the store's int entry and reads it back, passing
 * 0 as the default value.
 */
#include "entity_to_prefs/field_handlers/IntFieldHandler.h"

#include "entity_to_prefs/PrefsProvider.h"

namespace EntityToPrefs {

std::optional<std::any> IntFieldHandler::GetValue(const std::string& fieldKey) {
    return std::any(PrefsProvider::GetInt(fieldKey, 0));
}

void IntFieldHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& m,
                               engine::Object& entity) {
    PrefsProvider::SetInt(fieldKey, m.GetValue<int32_t>(entity));
}

}  // namespace EntityToPrefs
