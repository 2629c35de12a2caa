// NativeLibrary.cpp - dlopen by name along the search path, dlsym of every entry point.
#include "audio_binding/NativeLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <vector>

namespace Oboe {

namespace {

// Looks a symbol up; records its name in missing when absent.
template <class Fn>
void Resolve(void* handle, const char* name, Fn* slot, std::vector<std::string>* missing) {
    // Clears error text left by an earlier call. Absence is judged by the null pointer below, not
    // by dlerror.
    dlerror();
    void* symbol = dlsym(handle, name);
    if (!symbol) {
        // The name is collected instead of stopping at the first gap, so Load can list all absent
        // symbols in one error.
        if (missing) missing->push_back(name);
        *slot = nullptr;
        return;
    }
    *slot = reinterpret_cast<Fn>(symbol);
}

std::string JoinPath(const std::string& directory, const std::string& file) {
    // An empty directory yields the bare file name, and a trailing slash is not doubled: "/a" and
    // "/a/" both give "/a/libx.so".
    if (directory.empty() || directory.back() == '/') return directory + file;
    return directory + "/" + file;
}

std::string LastDlError() {
    // dlerror clears its text when read, so call this once per failure and before the next dl
    // call.
    const char* text = dlerror();
    return text ? text : "unknown error";
}

}  // namespace

NativeLibrary::~NativeLibrary() {
    std::lock_guard<std::mutex> lock(m_mutex);
    UnloadLocked();
}

namespace {
// Serialises the first load of the shared library against its reset.
std::mutex& SharedLoadMutex() {
    // Lock order is this mutex first, then the instance's m_mutex. Shared and ResetShared both
    // follow it; reversing it in one of them could deadlock.
    static std::mutex mutex;
    return mutex;
}
NativeLibrary& SharedInstance() {
    static NativeLibrary library;
    return library;
}
}  // namespace

NativeLibrary& NativeLibrary::Shared() {
    NativeLibrary& library = SharedInstance();
    // Held through Load, so a second first-time caller waits here and then finds the attempt
    // already made.
    std::lock_guard<std::mutex> first(SharedLoadMutex());
    bool attempted;
    {
        // This inner scope releases m_mutex before Load, which locks the same non-recursive mutex
        // and would otherwise deadlock.
        std::lock_guard<std::mutex> lock(library.m_mutex);
        attempted = library.m_attempted;
    }
    // A failed attempt counts too, so a missing library is not searched for again on each call.
    if (!attempted) library.Load();
    return library;
}

void NativeLibrary::ResetShared() {
    NativeLibrary& library = SharedInstance();
    std::lock_guard<std::mutex> first(SharedLoadMutex());
    std::lock_guard<std::mutex> lock(library.m_mutex);
    library.UnloadLocked();
    library.m_attempted = false;
    library.m_error = "not loaded yet";
}

std::string NativeLibrary::FileName(const std::string& name) {
    return "lib" + name + ".so";
}

bool NativeLibrary::Load(const NativeLibraryOptions& options) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The current library goes first, so a reload that fails leaves nothing loaded rather than the
    // old library.
    UnloadLocked();
    m_attempted = true;

    const std::string file = FileName(options.name);
    std::vector<std::string> candidates;
    if (!options.directory.empty()) candidates.push_back(JoinPath(options.directory, file));
    if (options.searchEnvironment) {
        const char* dir = std::getenv(kDirectoryVariable);
        // A variable that is set but empty is treated like an unset one.
        if (dir && *dir) candidates.push_back(JoinPath(dir, file));
    }
    // Without a slash in the name, dlopen does its own search.
    if (options.searchDefaultPath) candidates.push_back(file);
    if (candidates.empty()) {
        m_error = file + " not loaded: no place to look for it";
        return false;
    }

    std::string tried;
    void* handle = nullptr;
    std::string path;
    for (const std::string& candidate : candidates) {
        // RTLD_NOW makes unresolved symbols fail here, where the next candidate can still be
        // tried, instead of at a later call. RTLD_LOCAL keeps the library's symbols out of the
        // lookup for libraries loaded afterwards.
        handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle) {
            path = candidate;
            break;
        }
        tried += (tried.empty() ? "" : "; ") + candidate + ": " + LastDlError();
    }
    if (!handle) {
        m_error = file + " not loaded: " + tried;
        return false;
    }

    auto api = std::make_unique<OboevaleApi>();
    std::vector<std::string> missing;
// Expands once per listed entry point, using the same token as the symbol string and as the table
// member, so the two cannot drift apart.
#define OBOEVALE_RESOLVE(name) Resolve(handle, #name, &api->name, &missing);
    OBOEVALE_ENTRY_POINTS(OBOEVALE_RESOLVE)
#undef OBOEVALE_RESOLVE
    if (!missing.empty()) {
        std::string names;
        for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
        m_error = file + " not loaded: " + path + " lacks " + std::to_string(missing.size()) +
                  " entry point(s): " + names;
        // The table is still a local here, so closing the handle leaves no member pointing into
        // the library.
        dlclose(handle);
        return false;
    }

    auto hooks = std::make_unique<OboevaleTestHooks>();
    std::vector<std::string> missingHooks;
#define OBOEVALE_RESOLVE_HOOK(name) Resolve(handle, #name, &hooks->name, &missingHooks);
    OBOEVALE_TEST_HOOKS(OBOEVALE_RESOLVE_HOOK)
#undef OBOEVALE_RESOLVE_HOOK

    m_handle = handle;
    m_api = std::move(api);
    // Hooks are all or nothing: one absent hook leaves m_hooks null but does not fail the load.
    if (missingHooks.empty()) m_hooks = std::move(hooks);
    m_path = path;
    m_error.clear();
    return true;
}

void NativeLibrary::Unload() {
    std::lock_guard<std::mutex> lock(m_mutex);
    UnloadLocked();
    // m_attempted stays true, so Shared() will not load again after this; ResetShared clears it.
    m_error = "not loaded: unloaded";
}

void NativeLibrary::UnloadLocked() {
    // The tables point into the library's code, so they are dropped before dlclose. The caller
    // must hold m_mutex.
    m_api.reset();
    m_hooks.reset();
    m_path.clear();
    if (m_handle) {
        dlclose(m_handle);
        m_handle = nullptr;
    }
}

bool NativeLibrary::IsLoaded() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_api != nullptr;
}

const OboevaleApi* NativeLibrary::Api() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The lock covers reading the pointer, not the caller's use of the table afterwards.
    return m_api.get();
}

const OboevaleTestHooks* NativeLibrary::TestHooks() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_hooks.get();
}

std::string NativeLibrary::Error() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}

std::string NativeLibrary::Path() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_path;
}

}  // namespace Oboe
