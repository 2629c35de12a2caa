#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Turns a relative path that came from data (a save file name, a content entry, a log name)
// into a path under one root folder. This is the one gate for such paths: every path from data
// goes through it, so nothing read from a file or a server can point outside the root.
//
// Refused: empty text, absolute paths ("/x", "\\x"), any ".." or "." segment, back-slashes,
// drive letters ("C:"), schemes ("file:", "jar:file://"), NUL and other control characters,
// and empty segments ("a//b"). A refusal says why; nothing on disk is touched.
class PathResolver {
  public:
    explicit PathResolver(std::filesystem::path root) : m_root(std::move(root)) {}

    const std::filesystem::path& Root() const { return m_root; }

    // The root joined with the relative path, or nothing when the path is refused; `why` then
    // holds the reason when given.
    std::optional<std::filesystem::path> Resolve(std::string_view relative,
                                                 std::string* why = nullptr) const;

    // Whether a relative path passes the checks above.
    static bool IsSafeRelative(std::string_view relative, std::string* why = nullptr);

  private:
    std::filesystem::path m_root;
};

}  // namespace engine
