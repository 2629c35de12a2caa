#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/DateTime.h"

namespace engine {

// What the store knows of one object besides its bytes.
struct ObjectMetadata {
    // Custom entries, name to text. Names are kept lower-case (the S3 server gives them back so
    // whatever was sent): letters, digits and "-" or "_"; values are printable ASCII text.
    using Custom = std::map<std::string, std::string>;

    std::string name;   // the object's name in the store
    uint64_t size = 0;  // bytes
    // The last change of the object or of its metadata (a metadata update renews it), UTC; to
    // the second from the S3 server, to the millisecond from the folder store.
    DateTime updated;
    Custom custom;

    // A custom entry by name (looked up lower-case), or nothing.
    std::optional<std::string> Find(std::string_view entry) const;
};

}  // namespace engine
