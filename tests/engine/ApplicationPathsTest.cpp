/*
 * Checks how ApplicationPaths finds the content and native library folders, using a temporary tree
 * with a build layout and an install layout. A non-empty environment variable wins; next comes the
 * build tree, if the running program is the one it names; last comes the install prefix. The paths
 * are static state, so the fixture sets them up and resets them around each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ApplicationPaths.h"
#include "support/ScopedEnvironment.h"

namespace {

using engine::ApplicationPaths;
namespace fs = std::filesystem;

class ApplicationPathsTest : public ::testing::Test {
  protected:
    ApplicationPathsTest() {
        // The process id keeps test runs at the same time out of each other's folders; removing
        // the folder first clears what an earlier run may have left.
        root = fs::temp_directory_path() / ("rider_paths_" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* program : {"build/apps/rider/rider", "prefix/bin/rider"}) {
            fs::create_directories((root / program).parent_path());
            // The programs must exist as files, because one case reaches the same file through a
            // different path.
            std::ofstream(root / program) << "program";
        }
        ApplicationPaths::SetBuildTree(
            {root / "build/apps/rider/rider", root / "source/content", root / "build/lib"});
    }
    ~ApplicationPathsTest() override {
        ApplicationPaths::Reset();
        std::error_code ec;
        // The overload with an error code does not report a failed removal by throwing, which
        // would end the program from a destructor.
        fs::remove_all(root, ec);
    }
    fs::path root;
};

TEST_F(ApplicationPathsTest,
       ShippedFoldersComeFromTheEnvironmentThenTheBuildTreeOfItsProgramThenThePrefix) {
    struct Case {
        const char* program;  // under root
        const char* variable;
        const char* content;  // under root unless the variable gives it
        const char* libraries;
        // Null in the last case, because the expected source is then the name of the variable,
        // which differs for the two folders.
        const char* from;
    };
    const Case cases[] = {
        {"build/apps/rider/rider", nullptr, "source/content", "build/lib", "the build tree"},
        // A program reached through another path to the same file is still the build tree's.
        {"build/apps/../apps/rider/rider", nullptr, "source/content", "build/lib",
         "the build tree"},
        {"prefix/bin/rider", nullptr, "prefix/share/rider/content", "prefix/lib",
         "the install prefix"},
        {"prefix/bin/rider", "", "prefix/share/rider/content", "prefix/lib", "the install prefix"},
        {"build/apps/rider/rider", "/opt/elsewhere", "/opt/elsewhere", "/opt/elsewhere", nullptr},
    };
    for (const Case& c : cases) {
        testing_support::ScopedEnvironment env{{ApplicationPaths::kContentVariable, c.variable},
                                               {ApplicationPaths::kNativeVariable, c.variable}};
        ApplicationPaths::SetExecutablePath(root / c.program);
        auto content = ApplicationPaths::contentRoot();
        auto libraries = ApplicationPaths::nativeLibraryFolder();
        // A variable set to an empty text counts as not given, so that case falls through to the
        // install prefix.
        const bool fromVariable = c.variable && *c.variable;
        EXPECT_EQ(content.path, fromVariable ? fs::path(c.content) : root / c.content) << c.program;
        EXPECT_EQ(libraries.path, fromVariable ? fs::path(c.libraries) : root / c.libraries)
            << c.program;
        EXPECT_EQ(content.from, fromVariable ? ApplicationPaths::kContentVariable : c.from)
            << c.program;
        EXPECT_EQ(libraries.from, fromVariable ? ApplicationPaths::kNativeVariable : c.from)
            << c.program;
    }
}

TEST_F(ApplicationPathsTest, TheRealProgramIsTheRunningTestBinary) {
    // Drops the build tree set by the fixture, so that the path comes from the running process.
    ApplicationPaths::Reset();
    fs::path self = ApplicationPaths::executablePath().value();
    EXPECT_TRUE(self.is_absolute()) << self;
    // Compares the files themselves and not the path texts, so a link on the way does not matter.
    EXPECT_TRUE(fs::equivalent(self, "/proc/self/exe"));
}

}  // namespace
