/*
 * Writes an enum member as the name of its value and parses stored text back into a boxed value,
 * with one shared EnumInfo doing the conversion both ways.
 */
#include "entity_to_prefs/field_handlers/EnumFieldHandler.h"

#include <stdexcept>

#include "entity_to_prefs/PrefsProvider.h"

namespace EntityToPrefs {

std::optional<std::any> EnumFieldHandler::GetValue(const std::string& fieldKey) {
    std::string text = PrefsProvider::GetString(fieldKey, "");
    auto value = _enumType->Parse(text);
    if (!value) {
        LogUndecodable(fieldKey, text, "a member of " + _enumType->fullName);
        return std::nullopt;
    }
    return _enumType->box(*value);
}

void EnumFieldHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& m,
                                engine::Object& entity) {
    auto value = _enumType->unbox(m.GetValue(entity));
    // Thrown before SetString, so a member holding another type leaves the stored text as it was.
    if (!value)
        throw std::invalid_argument("Member " + m.GetName() + " does not hold a " +
                                    _enumType->fullName);
    PrefsProvider::SetString(fieldKey, _enumType->NameOf(*value));
}

}  // namespace EntityToPrefs
