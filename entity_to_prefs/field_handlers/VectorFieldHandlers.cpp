/*
 * Encodes 2-D and 3-D vectors as a type prefix followed by their components joined by ";". Both
 * reads share ReadComponents and differ in prefix and component count; a failed read logs the
 * stored text and returns nothing. Writes use the shortest float texts that read back to the same
 * value.
 */
#include "engine/Vector.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/field_handlers/ValueText.h"
#include "entity_to_prefs/field_handlers/Vector2FieldHandler.h"
#include "entity_to_prefs/field_handlers/Vector3FieldHandler.h"

namespace EntityToPrefs {

namespace {

// The first `count` float parts after the prefix; nothing when the text is not of that form.
std::optional<std::vector<float>> ReadComponents(const std::string& text, std::string_view prefix, size_t count) {
    // The prefix keeps the two vector types apart: "__v3.1;2;3" is refused as a 2-D vector
    // although it has enough parts.
    if (!ValueText::StartsWith(text, prefix)) return std::nullopt;
    auto parts = ValueText::Split(std::string_view(text).substr(prefix.size()));
    // With a count of 2, "__v2.4" fails here, while "__v2.4;5;6" passes and its third part is
    // never looked at.
    if (parts.size() < count) return std::nullopt;
    std::vector<float> values;
    for (size_t i = 0; i < count; ++i) {
        auto v = ValueText::ParseFloat(parts[i]);
        // One bad component rejects the vector, so no partly filled value reaches the caller.
        if (!v) return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

}  // namespace

std::optional<std::any> Vector2FieldHandler::GetValue(const std::string& fieldKey) {
    std::string text = PrefsProvider::GetString(fieldKey, "");
    // The caller indexes the result directly, relying on ReadComponents to return exactly the
    // requested number of floats.
    auto v = ReadComponents(text, ValuePrefix, 2);
    if (!v) {
        LogUndecodable(fieldKey, text, "a 2-D vector");
        return std::nullopt;
    }
    return std::any(engine::Vector2((*v)[0], (*v)[1]));
}
void Vector2FieldHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& m, engine::Object& entity) {
    auto v = m.GetValue<engine::Vector2>(entity);
    PrefsProvider::SetString(fieldKey,
                             std::string(ValuePrefix) + ValueText::FormatFloat(v.x) + ";" + ValueText::FormatFloat(v.y));
}

std::optional<std::any> Vector3FieldHandler::GetValue(const std::string& fieldKey) {
    std::string text = PrefsProvider::GetString(fieldKey, "");
    auto v = ReadComponents(text, ValuePrefix, 3);
    if (!v) {
        LogUndecodable(fieldKey, text, "a 3-D vector");
        return std::nullopt;
    }
    return std::any(engine::Vector3((*v)[0], (*v)[1], (*v)[2]));
}
void Vector3FieldHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& m, engine::Object& entity) {
    auto v = m.GetValue<engine::Vector3>(entity);
    PrefsProvider::SetString(fieldKey, std::string(ValuePrefix) + ValueText::FormatFloat(v.x) + ";" +
                                           ValueText::FormatFloat(v.y) + ";" + ValueText::FormatFloat(v.z));
}

}  // namespace EntityToPrefs
