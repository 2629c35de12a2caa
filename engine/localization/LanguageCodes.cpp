/*
 * Maps a language's name to its code by a linear search through a small fixed table.
 */
#include "engine/localization/LanguageCodes.h"

#include <array>
#include <utility>

namespace engine {

std::string LanguageCode(const std::string& language) {
    static constexpr std::array<std::pair<const char*, const char*>, 6> kCodes = {{
        {"English", "en"},
        {"Chinese (Traditional)", "zh-TW"},
        {"Chinese (Simplified)", "zh-CN"},
        {"Japanese", "ja"},
        {"Korean", "ko"},
        {"Spanish", "es"},
    }};
    // The match is exact, case included: "english" finds no entry and comes back unchanged.
    for (const auto& [name, code] : kCodes)
        if (language == name) return code;
    return language;
}

}  // namespace engine
