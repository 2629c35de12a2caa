#include "engine/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace engine {

namespace {

std::mutex g_mutex;
std::optional<std::filesystem::path> g_root;

}  // namespace

std::filesystem::path DataFolder::Root() {
    std::lock_guard lock(g_mutex);
    if (g_root) return *g_root;
    if (const char* env = std::getenv(kEnvironmentVariable); env && *env)
        return std::filesystem::path(env);
    return std::filesystem::path(kDefaultRoot);
}

void DataFolder::SetRoot(std::filesystem::path root) {
    std::lock_guard lock(g_mutex);
    g_root = std::move(root);
}

void DataFolder::Reset() {
    std::lock_guard lock(g_mutex);
    g_root.reset();
}

bool DataFolder::Ensure(std::string* why) {
    std::error_code ec;
    auto root = Root();
    std::filesystem::create_directories(root, ec);
    if (ec || !std::filesystem::is_directory(root)) {
        if (why) *why = "cannot create data folder " + root.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace engine
