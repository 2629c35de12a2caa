#include "engine/ApplicationPaths.h"

#include <optional>
#include <system_error>

namespace engine {

namespace {

std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> path;
    return path;
}

}  // namespace

std::filesystem::path ApplicationPaths::temporaryCachePath() {
    if (Override()) return *Override();
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    return base / "rider-cache";
}

void ApplicationPaths::SetTemporaryCachePath(std::filesystem::path path) { Override() = std::move(path); }

void ApplicationPaths::Reset() { Override().reset(); }

}  // namespace engine
