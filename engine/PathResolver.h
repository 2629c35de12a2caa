#pragma once
#include <filesystem>
#include <string_view>

#include "engine/Result.h"

namespace engine {

// Turns a relative path that came from data (a save file name, a content entry, a log name)
// into a path under one root folder. This is the one gate for such paths: every path from data
// goes through it, so nothing read from a file or a server can point outside the root.
//
// Refused: empty text, absolute paths ("/x", "\\x"), any ".." or "." segment, back-slashes,
// drive letters ("C:"), schemes ("file:", "jar:file://"), NUL and other control characters,
// and empty segments ("a//b"). A refusal (ErrorKind::Refused) says why; nothing on disk is
// touched.
class PathResolver {
  public:
    explicit PathResolver(std::filesystem::path root) : m_root(std::move(root)) {}

    const std::filesystem::path& Root() const { return m_root; }

    // The root joined with the relative path, or why the path is refused.
    Result<std::filesystem::path> Resolve(std::string_view relative) const;

    // Whether a relative path passes the checks above; why not when it does not.
    static Result<void> IsSafeRelative(std::string_view relative);

  private:
    std::filesystem::path m_root;
};

}  // namespace engine
