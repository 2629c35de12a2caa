// ExportsTest.cpp - the library file exports every entry point and test hook by name, and
// nothing of its inner workings.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio_binding/native/Oboevale.h"

namespace {

// Looks names up with dlsym in the library file itself, opened for each test, so a symbol the file
// does not export shows up as missing even where the code links. The names come from the header's
// macro lists, so entries added there are checked too.
class ExportsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_library = dlopen(OBOEVALE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, m_library) << dlerror();
    }
    void TearDown() override {
        // Reached even when the assertion in SetUp failed, with m_library still null.
        if (m_library) dlclose(m_library);
    }
    void* m_library = nullptr;
};

TEST_F(ExportsTest, LibraryFileExportsEveryEntryPointByName) {
    std::vector<std::string> missing;
#define OBOEVALE_CHECK(name) \
    if (!dlsym(m_library, #name)) missing.push_back(#name);
    OBOEVALE_ENTRY_POINTS(OBOEVALE_CHECK)
    OBOEVALE_TEST_HOOKS(OBOEVALE_CHECK)
#undef OBOEVALE_CHECK

    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
}

TEST_F(ExportsTest, LibraryHasTheWholeInterface) {
    int count = 0;
#define OBOEVALE_COUNT(name) ++count;
    OBOEVALE_CLIP_ENTRY_POINTS(OBOEVALE_COUNT)
#undef OBOEVALE_COUNT
    EXPECT_EQ(32, count);
}

TEST_F(ExportsTest, LibraryKeepsItsInnerWorkingsHidden) {
    EXPECT_EQ(nullptr, dlsym(m_library, "_ZN8oboevale11HandleTable6GlobalEv"));
}

TEST_F(ExportsTest, SymbolLoadedByNameIsTheOneLinked) {
    void* symbol = dlsym(m_library, "OboeAudioClip_Ctor");

    // Equal only if dlopen gave back the copy this program is already linked to; a second copy
    // would have other addresses.
    EXPECT_EQ(reinterpret_cast<void*>(&OboeAudioClip_Ctor), symbol);
}

}  // namespace
