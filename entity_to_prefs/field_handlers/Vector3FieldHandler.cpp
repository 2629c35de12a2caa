/*
 * Stores a 3-D vector as one prefixed text, so (1, 0.5, -2) becomes "__v3.1;0.5;-2", and rebuilds
 * it from the first three parts.
 */
#include "entity_to_prefs/field_handlers/Vector3FieldHandler.h"

#include "engine/Vector.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/field_handlers/ValueText.h"

namespace EntityToPrefs {

std::optional<std::any> Vector3FieldHandler::GetValue(const std::string& fieldKey) {
    std::string text = PrefsProvider::GetString(fieldKey, "");
    // A stored 2-D vector fails here by its prefix. An absent key fails too, as its empty text has
    // no prefix, and returns nothing.
    auto v = ValueText::ParseFloats(text, ValuePrefix, 3);
    if (!v) {
        LogUndecodable(fieldKey, text, "a 3-D vector");
        return std::nullopt;
    }
    return std::any(engine::Vector3((*v)[0], (*v)[1], (*v)[2]));
}

void Vector3FieldHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& m,
                                   engine::Object& entity) {
    auto v = m.GetValue<engine::Vector3>(entity);
    PrefsProvider::SetString(fieldKey, std::string(ValuePrefix) + ValueText::FormatFloat(v.x) +
                                           ";" + ValueText::FormatFloat(v.y) + ";" +
                                           ValueText::FormatFloat(v.z));
}

}  // namespace EntityToPrefs
