#pragma once
#include <filesystem>

namespace engine {

// Folders the platform gives the application for its files.
class ApplicationPaths {
public:
    // The temporary cache folder: files here may be removed by the platform at any time.
    // Default: "rider-cache" under the system's temporary folder. It need not exist yet.
    static std::filesystem::path temporaryCachePath();
    static void SetTemporaryCachePath(std::filesystem::path path);
    // Back to the default. Test fixtures call it.
    static void Reset();
};

}  // namespace engine
