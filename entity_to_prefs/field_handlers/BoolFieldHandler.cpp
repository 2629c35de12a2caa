#include "entity_to_prefs/field_handlers/BoolFieldHandler.h"

#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/field_handlers/ValueText.h"

namespace EntityToPrefs {

std::optional<std::any> BoolFieldHandler::GetValue(const std::string& fieldKey) {
    std::string text = PrefsProvider::GetString(fieldKey, "");
    std::string_view word = text;
    if (ValueText::StartsWith(word, ValuePrefix))
        word.remove_prefix(std::string_view(ValuePrefix).size());
    if (auto value = ValueText::ParseBool(word)) return std::any(*value);
    // Not the text form: the int form that PrefsProvider::SetBool writes. A key that holds
    // text which is neither is bad data; say so.
    if (!text.empty()) LogUndecodable(fieldKey, text, "an on/off value");
    return std::any(PrefsProvider::GetBool(fieldKey, false));
}

void BoolFieldHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& m,
                                engine::Object& entity) {
    PrefsProvider::SetString(
        fieldKey, std::string(ValuePrefix) + ValueText::FormatBool(m.GetValue<bool>(entity)));
}

}  // namespace EntityToPrefs
