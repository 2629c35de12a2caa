// NativeLibraryTest.cpp - the loader finds liboboevale by name along its search path, fills
// one pointer per entry point, and reports a missing library or entry point as "not loaded".
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "audio_binding/NativeLibrary.h"

namespace {

using Oboe::NativeLibrary;
using Oboe::NativeLibraryOptions;

// Sets or clears RIDER_NATIVE_DIR for one test and restores it after.
class ScopedNativeDir {
  public:
    explicit ScopedNativeDir(const char* value) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may stop being valid once the variable changes.
        if (const char* old = std::getenv(NativeLibrary::kDirectoryVariable)) m_old = old;
        if (value) {
            setenv(NativeLibrary::kDirectoryVariable, value, 1);
        } else {
            unsetenv(NativeLibrary::kDirectoryVariable);
        }
    }
    ~ScopedNativeDir() {
        // An unset variable and an empty one are different states: without a saved value the
        // variable is removed, not set to an empty string.
        if (m_old) {
            setenv(NativeLibrary::kDirectoryVariable, m_old->c_str(), 1);
        } else {
            unsetenv(NativeLibrary::kDirectoryVariable);
        }
    }

  private:
    std::optional<std::string> m_old;
};

// Shared() hands out one process-wide library, so it is reset before and after each test.
// Otherwise a library loaded by one test would still be there for the next and hide a failed
// search.
class NativeLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override { NativeLibrary::ResetShared(); }
    void TearDown() override { NativeLibrary::ResetShared(); }

    // Closes the two other search routes, the environment variable and the default path, so that a
    // load can succeed from the given directory alone and not from a copy installed elsewhere.
    static NativeLibraryOptions OnlyIn(const std::string& directory, const std::string& name) {
        NativeLibraryOptions options;
        options.name = name;
        options.directory = directory;
        options.searchEnvironment = false;
        options.searchDefaultPath = false;
        return options;
    }
};

TEST_F(NativeLibraryTest, LoadsTheLibraryFromTheGivenDirectoryWithEveryEntryPoint) {
    NativeLibrary library;

    ASSERT_TRUE(library.Load(OnlyIn(RIDER_TEST_NATIVE_DIR, "oboevale"))) << library.Error();

    EXPECT_TRUE(library.IsLoaded());
    EXPECT_EQ(std::string(RIDER_TEST_NATIVE_DIR) + "/liboboevale.so", library.Path());
    EXPECT_TRUE(library.Error().empty());
    const Oboe::OboevaleApi* api = library.Api();
    ASSERT_NE(nullptr, api);
    int missing = 0;
// The macro parameter stands for one entry point at a time, so the expansion adds 1 for each null
// pointer in the table. A sum of 0 means that the whole list was resolved.
#define OBOEVALE_COUNT_MISSING(name) missing += api->name == nullptr;
    OBOEVALE_ENTRY_POINTS(OBOEVALE_COUNT_MISSING)
#undef OBOEVALE_COUNT_MISSING
    EXPECT_EQ(0, missing);
    ASSERT_NE(nullptr, library.TestHooks());
}

TEST_F(NativeLibraryTest, EntryPointsLoadedByNameWorkThroughTheTable) {
    NativeLibrary library;
    ASSERT_TRUE(library.Load(OnlyIn(RIDER_TEST_NATIVE_DIR, "oboevale"))) << library.Error();
    const Oboe::OboevaleApi& api = *library.Api();
    library.TestHooks()->oboevale_test_reset();
    // In manual mode the test pulls the output itself with oboevale_test_pump_output further down,
    // which makes the number of rendered frames exact.
    library.TestHooks()->oboevale_test_set_device_mode(OBOEVALE_DEVICE_MANUAL);

    OboevaleHandle source = api.OboeAudioSource_Ctor();
    char message[300];
    // A result of 0 is success. The message buffer is filled by the call and printed here if
    // creation fails.
    ASSERT_EQ(0, api.OboeAudioSource_Create(source, 48000, 12, 1, 0, message, 384, 128)) << message;
    OboevaleHandle clip = api.OboeAudioClip_Ctor();
    api.OboeAudioClip_Alloc(clip, 2, 1);
    api.OboeAudioClip_GetBuffer(clip)[0] = 0.5f;
    OboevaleHandle renderer = api.OboeAudioClipRenderer_Ctor(clip, 1, 0, 1);
    api.OboeAudioSource_AddRenderer(source, renderer);
    // Two frames of two channels need four floats. The clip has one channel, so its first sample
    // of 0.5 is expected in both out[0] and out[1].
    float out[4] = {};
    library.TestHooks()->oboevale_test_pump_output(source, out, 2);

    EXPECT_FLOAT_EQ(0.5f, out[0]);
    EXPECT_FLOAT_EQ(0.5f, out[1]);
    // The clip was played to its end by the pump, and a finished renderer leaves the source
    // without a call to remove it.
    EXPECT_EQ(0, api.OboeAudioSource_GetRendererCount(source));
    // The source was created with 384 frames at 48000 Hz, and 384 / 48000 s is 8 ms.
    EXPECT_DOUBLE_EQ(8.0, api.OboeAudioSource_CalculateLatencyMillis(source));
    library.TestHooks()->oboevale_test_reset();
}

TEST_F(NativeLibraryTest, FindsTheLibraryThroughTheEnvironmentVariable) {
    ScopedNativeDir dir(RIDER_TEST_NATIVE_DIR);
    NativeLibraryOptions options;
    // With no directory given and the default path closed, the environment variable is the one
    // route left that can find the library.
    options.searchDefaultPath = false;
    NativeLibrary library;

    EXPECT_TRUE(library.Load(options)) << library.Error();
    EXPECT_EQ(std::string(RIDER_TEST_NATIVE_DIR) + "/liboboevale.so", library.Path());
}

TEST_F(NativeLibraryTest, SharedLibraryLoadsOnFirstUseWithTheDefaultSearch) {
    // The variable has to be set before the first call to Shared(), since that call does the
    // loading. The reset in SetUp makes sure that the call below is a first use.
    ScopedNativeDir dir(RIDER_TEST_NATIVE_DIR);

    EXPECT_TRUE(NativeLibrary::Shared().IsLoaded()) << NativeLibrary::Shared().Error();
    EXPECT_NE(nullptr, NativeLibrary::Shared().Api());
}

TEST_F(NativeLibraryTest, MissingLibraryLeavesItNotLoadedWithEveryPlaceTried) {
    ScopedNativeDir dir("/nonexistent/native");
    NativeLibraryOptions options;
    options.name = "oboevale_absent";
    options.directory = RIDER_TEST_NATIVE_DIR;
    NativeLibrary library;

    EXPECT_FALSE(library.Load(options));

    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(nullptr, library.Api());
    EXPECT_EQ(nullptr, library.TestHooks());
    EXPECT_TRUE(library.Path().empty());
    std::string error = library.Error();
    // Position 0 means that the text starts with the file name built from the load name. The two
    // checks after it look for both places tried, the given directory and the one from the
    // environment.
    EXPECT_EQ(0u, error.find("liboboevale_absent.so not loaded: ")) << error;
    EXPECT_NE(std::string::npos, error.find(RIDER_TEST_NATIVE_DIR)) << error;
    EXPECT_NE(std::string::npos, error.find("/nonexistent/native/liboboevale_absent.so")) << error;
}

TEST_F(NativeLibraryTest, LibraryLackingEntryPointsIsNotLoadedAndNamesThem) {
    NativeLibrary library;

    // This library can be opened but has just some of the entry points. Loading is all or nothing:
    // one unresolved name leaves the library not loaded and the table null, so callers need no
    // check per function.
    EXPECT_FALSE(library.Load(OnlyIn(RIDER_TEST_NATIVE_DIR, "oboevale_partial")));

    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(nullptr, library.Api());
    std::string error = library.Error();
    EXPECT_NE(std::string::npos, error.find("lacks")) << error;
    EXPECT_NE(std::string::npos, error.find("OboeAudioSource_Create")) << error;
    // OboeAudioSource_Ctor does exist in the partial library, so it must not be listed. The comma
    // belongs to the searched text because the missing names are written as a list.
    EXPECT_EQ(std::string::npos, error.find("OboeAudioSource_Ctor,")) << error;
}

TEST_F(NativeLibraryTest, NoPlaceToLookIsNotLoaded) {
    NativeLibrary library;

    // An empty directory adds no candidate, and the helper has closed the other routes, so the
    // error differs from that of a library that was looked for and not found.
    EXPECT_FALSE(library.Load(OnlyIn("", "oboevale")));
    EXPECT_NE(std::string::npos, library.Error().find("no place to look")) << library.Error();
}

TEST_F(NativeLibraryTest, NotLoadedBeforeLoadAndAfterUnload) {
    NativeLibrary library;
    EXPECT_FALSE(library.IsLoaded());
    // The error text is empty after a successful load alone; before loading and after Unload it
    // still gives a reason.
    EXPECT_EQ("not loaded yet", library.Error());
    ASSERT_TRUE(library.Load(OnlyIn(RIDER_TEST_NATIVE_DIR, "oboevale")));

    library.Unload();

    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(nullptr, library.Api());
    EXPECT_FALSE(library.Error().empty());
}

TEST_F(NativeLibraryTest, FileNameFollowsTheLoadName) {
    EXPECT_EQ("liboboevale.so", NativeLibrary::FileName(NativeLibrary::kDefaultName));
}

}  // namespace
