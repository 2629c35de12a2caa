/*
 * Finds a custom entry by lower-casing the name asked for, so "Owner" finds the key "owner"; a key
 * stored with capitals would not match.
 */
#include "engine/services/ObjectMetadata.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::optional<std::string> ObjectMetadata::Find(std::string_view entry) const {
    std::string lower(entry);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto found = custom.find(lower);
    if (found == custom.end()) return std::nullopt;
    return found->second;
}

}  // namespace engine
