// NativeLibrary.h - finds and loads liboboevale, the native low-latency audio library, by
// name at run time, and looks up each of its entry points.
//
// Search order for "lib<name>.so": the directory given in the options, then the directory in
// the environment variable RIDER_NATIVE_DIR, then the loader's default path (LD_LIBRARY_PATH,
// the executable's run path, the system directories). A missing library or a missing entry
// point leaves the library "not loaded" with the reason in Error(); nothing throws and no
// pointer is ever half-filled. The optional test hooks are looked up separately: a library
// without them still loads.
//
// The binding's objects reach the library through Api(): one table of function pointers,
// each member named and typed exactly as the exported entry point, e.g.
//   if (const Oboe::OboevaleApi* api = Oboe::NativeLibrary::Shared().Api())
//       handle = api->OboeAudioSource_Ctor();
// Threads: Load, Unload and the accessors may be called from any thread; a table returned by
// Api() stays valid until Unload (or ResetShared for the shared instance).
#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "audio_binding/native/Oboevale.h"

namespace Oboe {

// One pointer per entry point of the platform's interface.
struct OboevaleApi {
#define OBOEVALE_API_MEMBER(name) decltype(&::name) name = nullptr;
    OBOEVALE_ENTRY_POINTS(OBOEVALE_API_MEMBER)
#undef OBOEVALE_API_MEMBER
};

// One pointer per test hook of the software library.
struct OboevaleTestHooks {
#define OBOEVALE_HOOK_MEMBER(name) decltype(&::name) name = nullptr;
    OBOEVALE_TEST_HOOKS(OBOEVALE_HOOK_MEMBER)
#undef OBOEVALE_HOOK_MEMBER
};

struct NativeLibraryOptions {
    // Load name; the file is "lib" + name + ".so".
    std::string name = "oboevale";
    // Tried first when not empty.
    std::string directory;
    // Whether RIDER_NATIVE_DIR and the loader's default path are tried after directory.
    bool searchEnvironment = true;
    bool searchDefaultPath = true;
};

class NativeLibrary {
  public:
    static constexpr const char* kDefaultName = "oboevale";
    static constexpr const char* kDirectoryVariable = "RIDER_NATIVE_DIR";

    NativeLibrary() = default;
    ~NativeLibrary();
    NativeLibrary(const NativeLibrary&) = delete;
    NativeLibrary& operator=(const NativeLibrary&) = delete;

    // The process's library, loaded with the default options on first use.
    static NativeLibrary& Shared();
    // Unloads the shared library so that the next Shared() loads it again; for tests.
    static void ResetShared();

    // Loads (or reloads) the library; true when every entry point was found.
    bool Load(const NativeLibraryOptions& options = {});
    void Unload();

    bool IsLoaded() const;
    // The entry points; null while not loaded.
    const OboevaleApi* Api() const;
    // The test hooks; null while not loaded or when the library has none.
    const OboevaleTestHooks* TestHooks() const;
    // Why the library is not loaded ("not loaded yet" before the first Load).
    std::string Error() const;
    // The file that was loaded; empty while not loaded.
    std::string Path() const;

    // "lib<name>.so".
    static std::string FileName(const std::string& name);

  private:
    void UnloadLocked();

    mutable std::mutex m_mutex;
    void* m_handle = nullptr;
    std::unique_ptr<OboevaleApi> m_api;
    std::unique_ptr<OboevaleTestHooks> m_hooks;
    std::string m_error = "not loaded yet";
    std::string m_path;
    bool m_attempted = false;
};

}  // namespace Oboe
