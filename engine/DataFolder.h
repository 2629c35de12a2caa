#pragma once
#include <filesystem>
#include <string_view>

#include "engine/PathResolver.h"
#include "engine/Result.h"

namespace engine {

// The player's data folder: preferences, logs and files the player adds live here.
// The root is, in order: the folder set with SetRoot (the program's --data flag), the
// environment variable RIDER_DATA_DIR, $XDG_DATA_HOME/rider (when XDG_DATA_HOME is an absolute
// path), $HOME/.local/share/rider, or "data" under the working directory when neither is set.
// The folder is created on first use of Ensure(). Main thread; tests set a temporary folder
// (or the variables) and Reset().
class DataFolder {
  public:
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);
    // Forgets a root set with SetRoot, and makes the folder writable again.
    static void Reset();

    // The resolver for paths under the root; every path from data goes through it.
    static PathResolver Resolver() { return PathResolver(Root()); }
    // A checked path under the root, or why it is refused (see PathResolver).
    static Result<std::filesystem::path> Resolve(std::string_view relative) {
        return Resolver().Resolve(relative);
    }
    // Creates the root folder when missing; the reason when that fails.
    static Result<void> Ensure();

    // Off for a run whose progress is not kept: the services that keep files in the folder
    // read them but write nothing there (they keep their state in memory, and say nothing of
    // the writes they skip). On by default; Reset turns it on again. Any thread.
    static void SetWritable(bool writable);
    static bool Writable();

    static constexpr const char* kEnvironmentVariable = "RIDER_DATA_DIR";
    // The folder under the user's data home.
    static constexpr const char* kFolderName = "rider";
    // Used only when neither XDG_DATA_HOME nor HOME is set.
    static constexpr const char* kFallbackRoot = "data";
};

}  // namespace engine
