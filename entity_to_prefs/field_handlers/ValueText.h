#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text forms of stored values: invariant (point as decimal separator), whatever the device's
// language.
namespace EntityToPrefs::ValueText {

// "True" or "False" in any letter case, surrounding blanks ignored.
std::optional<bool> ParseBool(std::string_view text);
const char* FormatBool(bool value);
// A decimal 32-bit or 64-bit int, surrounding blanks ignored, optional sign.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
// A float, surrounding blanks ignored; decimal or exponent form.
std::optional<float> ParseFloat(std::string_view text);
// The first `count` float parts (separated by ";") after the prefix; nothing when the text
// does not start with the prefix, has fewer parts or a part is not a float.
std::optional<std::vector<float>> ParseFloats(std::string_view text, std::string_view prefix,
                                              size_t count);
// The shortest text that reads back to the same float.
std::string FormatFloat(float value);
// The parts between ";" (an empty text is one empty part).
std::vector<std::string> Split(std::string_view text, char separator = ';');
bool StartsWith(std::string_view text, std::string_view prefix);

}  // namespace EntityToPrefs::ValueText
