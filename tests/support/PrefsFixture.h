/*
 * Gives a preference test its own folder on disk and clean global state around it. The folder is
 * made before the fixture's constructor body runs, which clears the global registry and statics,
 * registers the engine's types and then the preference types, and points the data folder and the
 * provider facade at the test's own objects. The destructor clears the globals again while the
 * members still exist.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/DataFolder.h"
#include "engine/EnumTable.h"
#include "engine/PreferenceStore.h"
#include "engine/TypeRegistry.h"
#include "engine/WallClock.h"
#include "entity_to_prefs/EntityToPrefsTypes.h"
#include "entity_to_prefs/PrefsCache.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/PrefsStatics.h"
#include "entity_to_prefs/field_handlers/PrefsFieldFactory.h"
#include "support/LogCapture.h"
#include "support/MemoryPrefsProvider.h"

namespace testing_support {

// A folder of its own for one test, removed afterwards.
class TempFolder {
  public:
    TempFolder() {
        // Outside a running test there is no test info, and "t" stands in for both names. The
        // process id keeps test processes running side by side apart.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("rider_") + (info ? info->test_suite_name() : "t") + "_" +
                           (info ? info->name() : "t") + "_" + std::to_string(::getpid());
        // Parameterized tests have slashes in their names, which would make nested folders:
        // "Sizes/PrefsTest" becomes "Sizes_PrefsTest".
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path = std::filesystem::temp_directory_path() / name;
        // Leftovers of an earlier run under the same name would otherwise leak into this test.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        // The error code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path;
};

// Fresh registries and preference statics, an in-memory provider behind the facade, a
// captured log and a data folder of the test's own.
class PrefsTest : public ::testing::Test {
  protected:
    PrefsTest() {
        ResetAll();
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        EntityToPrefs::RegisterEntityToPrefsTypes(engine::TypeRegistry::Global());
        engine::DataFolder::SetRoot(data.path);
        provider = std::make_shared<MemoryPrefsProvider>();
        EntityToPrefs::PrefsProvider::SetProvider(provider);
    }
    ~PrefsTest() override { ResetAll(); }

    static void ResetAll() {
        EntityToPrefs::PrefsStatics::Reset();
        engine::TypeRegistry::Global().Reset();
    }

    std::string Stored(const std::string& key) const { return provider->Describe(key); }

    // Declared first, so the folder outlives the log and the fixture's provider pointer on
    // destruction.
    TempFolder data;
    LogCapture log;
    std::shared_ptr<MemoryPrefsProvider> provider;
};

}  // namespace testing_support
