#pragma once
#include <filesystem>
#include <string>

#include "engine/Result.h"

namespace engine {

// Folders the platform gives the application for its files, and where the program finds the
// files it ships with.
class ApplicationPaths {
  public:
    // The temporary cache folder: files here may be removed by the platform at any time.
    // Default: "rider-cache" under the system's temporary folder. It need not exist yet.
    static std::filesystem::path temporaryCachePath();
    static void SetTemporaryCachePath(std::filesystem::path path);

    // The running program's file (from /proc/self/exe), or the one set for a test; why not when
    // the system does not say.
    static Result<std::filesystem::path> executablePath();
    static void SetExecutablePath(std::filesystem::path path);

    // A program built in a build tree finds the shipped files where that tree keeps them, as
    // long as it runs from there (`program` is where the build put it).
    struct BuildTree {
        std::filesystem::path program;
        std::filesystem::path content;
        std::filesystem::path nativeLibraries;
    };
    static void SetBuildTree(BuildTree tree);
    // A program built in a build tree has "<program>.build-tree" beside it (the build writes
    // it): lines "content=DIR" and "native=DIR" naming the tree's folders. An installed program
    // has no such file, so no path of the build is compiled into the program. Reads the file of
    // the running program into the build tree; false when there is none or it names no folder.
    static bool LoadBuildTreeFile();
    static constexpr const char* kBuildTreeSuffix = ".build-tree";

    // Where a shipped folder comes from, for messages that say how to change it.
    struct Shipped {
        std::filesystem::path path;
        std::string from;  // "RIDER_CONTENT", "the build tree" or "the install prefix"
    };
    // The content root (the folder holding PackData/): the environment variable RIDER_CONTENT
    // when set; else, for the program of the build tree, the tree's content; else
    // <prefix>/share/rider/content for a program installed at <prefix>/bin/<name>.
    static Shipped contentRoot();
    // The folder of the native libraries: RIDER_NATIVE_DIR when set; else the build tree's
    // library folder for its program; else <prefix>/lib.
    static Shipped nativeLibraryFolder();

    static constexpr const char* kContentVariable = "RIDER_CONTENT";
    static constexpr const char* kNativeVariable = "RIDER_NATIVE_DIR";
    // Below the install prefix; the program itself is at <prefix>/bin/<name>.
    static constexpr const char* kInstalledContent = "share/rider/content";
    static constexpr const char* kInstalledLibraries = "lib";

    // Back to the defaults (no build tree, the real executable). Test fixtures call it.
    static void Reset();
};

}  // namespace engine
