/*
 * Stores a 2-D vector as one prefixed text, so (1.5, -2) becomes "__v2.1.5;-2", and rebuilds it
 * from the first two parts.
 */
#include "entity_to_prefs/field_handlers/Vector2FieldHandler.h"

#include "engine/Vector.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/field_handlers/ValueText.h"

namespace EntityToPrefs {

std::optional<std::any> Vector2FieldHandler::GetValue(const std::string& fieldKey) {
    std::string text = PrefsProvider::GetString(fieldKey, "");
    // An absent key gives an empty text, which lacks the prefix; it is therefore logged and
    // returns nothing, not a zero vector.
    auto v = ValueText::ParseFloats(text, ValuePrefix, 2);
    if (!v) {
        LogUndecodable(fieldKey, text, "a 2-D vector");
        return std::nullopt;
    }
    return std::any(engine::Vector2((*v)[0], (*v)[1]));
}

void Vector2FieldHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& m,
                                   engine::Object& entity) {
    auto v = m.GetValue<engine::Vector2>(entity);
    PrefsProvider::SetString(fieldKey, std::string(ValuePrefix) + ValueText::FormatFloat(v.x) +
                                           ";" + ValueText::FormatFloat(v.y));
}

}  // namespace EntityToPrefs
