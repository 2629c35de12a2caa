/*
 * Works out the data folder afresh on each request unless a root has been set, and creates it only
 * when Ensure is called. The mutex guards the set root. The write switch is a separate atomic, so
 * reading it takes no lock; it is only stored and reported here.
 */
#include "engine/DataFolder.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

namespace engine {

namespace {

std::mutex g_mutex;
std::optional<std::filesystem::path> g_root;
std::atomic<bool> g_writable{true};

// A variable's value when it is set and not empty.
const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, so the search in Root falls through to the next source.
    return value && *value ? value : nullptr;
}

}  // namespace

std::filesystem::path DataFolder::Root() {
    std::lock_guard lock(g_mutex);
    if (g_root) return *g_root;
    if (const char* env = Variable(kEnvironmentVariable)) return std::filesystem::path(env);
    // XDG_DATA_HOME counts only as an absolute path; a relative one is ignored.
    if (const char* xdg = Variable("XDG_DATA_HOME");
        xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / kFolderName;
    if (const char* home = Variable("HOME"))
        return std::filesystem::path(home) / ".local/share" / kFolderName;
    return std::filesystem::path(kFallbackRoot);
}

void DataFolder::SetRoot(std::filesystem::path root) {
    std::lock_guard lock(g_mutex);
    g_root = std::move(root);
}

void DataFolder::Reset() {
    std::lock_guard lock(g_mutex);
    g_root.reset();
    g_writable = true;
}

void DataFolder::SetWritable(bool writable) {
    g_writable = writable;
}

bool DataFolder::Writable() {
    return g_writable;
}

Result<void> DataFolder::Ensure() {
    std::error_code ec;
    auto root = Root();
    // Checked before creating, so that a plain file in the way gets its own message; a missing
    // path goes on to the creation.
    if (std::filesystem::exists(root, ec) && !std::filesystem::is_directory(root, ec))
        return Fail("cannot use data folder " + root.string() + ": it is a file, not a folder");
    // Creates missing parents as well, and a folder that already exists is not an error.
    std::filesystem::create_directories(root, ec);
    if (ec || !std::filesystem::is_directory(root)) {
        return Fail("cannot create data folder " + root.string() + ": " +
                    (ec ? ec.message() : std::string("it is not a folder")));
    }
    return {};
}

}  // namespace engine
