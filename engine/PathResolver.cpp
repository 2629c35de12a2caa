#include "engine/PathResolver.h"

namespace engine {

namespace {

bool Refuse(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

}  // namespace

bool PathResolver::IsSafeRelative(std::string_view relative, std::string* why) {
    if (relative.empty()) return Refuse(why, "empty path");
    for (char c : relative) {
        auto u = static_cast<unsigned char>(c);
        if (u == 0) return Refuse(why, "NUL in path");
        if (u < 0x20 || u == 0x7f) return Refuse(why, "control character in path");
        if (c == '\\') return Refuse(why, "back-slash in path");
        // A colon is a drive letter ("C:") or a scheme ("file:"); neither belongs in a
        // relative path.
        if (c == ':') return Refuse(why, "drive letter or scheme in path");
    }
    if (relative.front() == '/') return Refuse(why, "absolute path");
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view segment = relative.substr(start, end - start);
        if (segment.empty()) {
            // A single trailing slash names a folder; anything else is an empty segment.
            if (end != relative.size() || start == 0) return Refuse(why, "empty segment in path");
        } else if (segment == "..") {
            return Refuse(why, "'..' in path");
        } else if (segment == ".") {
            return Refuse(why, "'.' segment in path");
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> PathResolver::Resolve(std::string_view relative,
                                                           std::string* why) const {
    if (!IsSafeRelative(relative, why)) return std::nullopt;
    return m_root / std::filesystem::path(std::string(relative));
}

}  // namespace engine
