#pragma once
// Reading and writing of the list encoders' stored texts. Internal to the encoders.
#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/field_handlers/ValueText.h"

namespace EntityToPrefs::detail {

inline constexpr size_t kPrefixLength = 5;

// The item texts of a stored list: an empty list for a text shorter than the prefix (what a
// restored snapshot holds for a list deleted earlier) or for the bare prefix; nothing when the
// text carries another prefix.
inline std::optional<std::vector<std::string>> ReadItems(const std::string& fieldKey,
                                                         std::string_view prefix) {
    std::string text = PrefsProvider::GetString(fieldKey, std::string(prefix));
    if (text.size() < kPrefixLength) return std::vector<std::string>{};
    if (!ValueText::StartsWith(text, prefix)) return std::nullopt;
    std::string_view rest = std::string_view(text).substr(kPrefixLength);
    if (rest.empty()) return std::vector<std::string>{};
    return ValueText::Split(rest);
}

template <class T, class Parse>
inline std::optional<std::any> ReadList(const std::string& fieldKey, std::string_view prefix,
                                        Parse parse, const char* what,
                                        void (*log)(const std::string&, const std::string&,
                                                    const std::string&)) {
    auto items = ReadItems(fieldKey, prefix);
    std::vector<T> list;
    if (items) {
        for (const auto& item : *items) {
            auto v = parse(item);
            if (!v) {
                items.reset();
                break;
            }
            list.push_back(*v);
        }
    }
    if (!items) {
        log(fieldKey, PrefsProvider::GetString(fieldKey, ""), what);
        return std::nullopt;
    }
    return std::any(std::move(list));
}

template <class T, class Format>
inline void WriteList(const std::string& fieldKey, std::string_view prefix,
                      const std::vector<T>& list, Format format) {
    if (list.empty()) {
        PrefsProvider::DeleteKey(fieldKey);
        return;
    }
    std::string text(prefix);
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) text += ';';
        text += format(list[i]);
    }
    PrefsProvider::SetString(fieldKey, text);
}

}  // namespace EntityToPrefs::detail
