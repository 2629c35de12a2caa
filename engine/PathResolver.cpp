#include "engine/PathResolver.h"

namespace engine {

namespace {

Error Refuse(const char* reason) {
    return Fail(reason, ErrorKind::Refused);
}

}  // namespace

Result<void> PathResolver::IsSafeRelative(std::string_view relative) {
    if (relative.empty()) return Refuse("empty path");
    for (char c : relative) {
        auto u = static_cast<unsigned char>(c);
        if (u == 0) return Refuse("NUL in path");
        if (u < 0x20 || u == 0x7f) return Refuse("control character in path");
        if (c == '\\') return Refuse("back-slash in path");
        // A colon is a drive letter ("C:") or a scheme ("file:"); neither belongs in a
        // relative path.
        if (c == ':') return Refuse("drive letter or scheme in path");
    }
    if (relative.front() == '/') return Refuse("absolute path");
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view segment = relative.substr(start, end - start);
        if (segment.empty()) {
            // A single trailing slash names a folder; anything else is an empty segment.
            if (end != relative.size() || start == 0) return Refuse("empty segment in path");
        } else if (segment == "..") {
            return Refuse("'..' in path");
        } else if (segment == ".") {
            return Refuse("'.' segment in path");
        }
        start = end + 1;
    }
    return {};
}

Result<std::filesystem::path> PathResolver::Resolve(std::string_view relative) const {
    if (auto safe = IsSafeRelative(relative); !safe) return safe.error();
    return m_root / std::filesystem::path(std::string(relative));
}

}  // namespace engine
