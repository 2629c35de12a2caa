/*
 * Copies a float member from an entity into the store's float entry and reads it back, with 0
 * passed as the default for an absent key.
 */
#include "entity_to_prefs/field_handlers/FloatFieldHandler.h"

#include "entity_to_prefs/PrefsProvider.h"

namespace EntityToPrefs {

std::optional<std::any> FloatFieldHandler::GetValue(const std::string& fieldKey) {
    return std::any(PrefsProvider::GetFloat(fieldKey, 0.0f));
}

void FloatFieldHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& m,
                                 engine::Object& entity) {
    PrefsProvider::SetFloat(fieldKey, m.GetValue<float>(entity));
}

}  // namespace EntityToPrefs
