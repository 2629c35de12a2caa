#pragma once
#include <string>

namespace engine {

// The code of a language the localisation knows by name ("English" -> "en", "Chinese
// (Traditional)" -> "zh-TW", "Chinese (Simplified)" -> "zh-CN", "Japanese" -> "ja", "Korean"
// -> "ko", "Spanish" -> "es"); the name itself for another.
std::string LanguageCode(const std::string& language);

}  // namespace engine
