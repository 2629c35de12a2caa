/*
 * Pins down which relative paths may be joined to a root folder and where the data folder's root
 * comes from. The resolver tests compare the exact refusal text and kind, so rewording a reason
 * breaks them. The data folder test changes process-wide state, both environment variables and the
 * root set by hand, so it resets that root before and after use and lets scoped objects hold the
 * variables.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/DataFolder.h"
#include "engine/PathResolver.h"
#include "support/ScopedEnvironment.h"

namespace {

using engine::PathResolver;

struct RefusedCase {
    std::string path;
    std::string reason;
};

TEST(PathResolverTest, RefusesEveryPathThatCouldLeaveTheRoot) {
    const RefusedCase cases[] = {
        {"", "empty path"},
        {"/etc/passwd", "absolute path"},
        {"..", "'..' in path"},
        {"a/../../b", "'..' in path"},
        {"a/..", "'..' in path"},
        {"a\\b", "back-slash in path"},
        {"\\\\server\\share", "back-slash in path"},
        {"C:/Windows", "drive letter or scheme in path"},
        {"c:x", "drive letter or scheme in path"},
        {"file:///etc/passwd", "drive letter or scheme in path"},
        {"jar:file://x!/assets", "drive letter or scheme in path"},
        {std::string("a\0b", 3), "NUL in path"},
        {"a\nb", "control character in path"},
        {"a//b", "empty segment in path"},
        {"./a", "'.' segment in path"},
        {"a/./b", "'.' segment in path"},
    };
    PathResolver resolver("/data");
    for (const auto& c : cases) {
        auto resolved = resolver.Resolve(c.path);
        EXPECT_FALSE(resolved.ok()) << c.path;
        EXPECT_EQ(resolved.why(), c.reason) << c.path;
        EXPECT_EQ(resolved.kind(), engine::ErrorKind::Refused) << c.path;
    }
}

TEST(PathResolverTest, JoinsSafeRelativePathsUnderTheRoot) {
    PathResolver resolver("/data");
    EXPECT_EQ(resolver.Resolve("prefs.sqlite").value(),
              std::filesystem::path("/data/prefs.sqlite"));
    EXPECT_EQ(resolver.Resolve("logs/analytics.jsonl").value(),
              std::filesystem::path("/data/logs/analytics.jsonl"));
    // Dots are refused only as a whole segment, so "a..b" passes. A trailing slash passes too,
    // although an empty segment between two slashes does not.
    EXPECT_EQ(resolver.Resolve("a..b/c.d").value(), std::filesystem::path("/data/a..b/c.d"));
    EXPECT_TRUE(PathResolver::IsSafeRelative("songs/"));
}

TEST(DataFolderTest, TheRootComesFromSetRootThenRiderDataDirThenTheDataHomeThenHome) {
    struct Case {
        const char* riderDataDir;
        const char* xdgDataHome;
        const char* home;
        const char* root;
    };
    // Each row leaves lower-ranked sources set where it can, to show that the higher one wins.
    // "rider" is appended to the data home but not to the first variable: "/tmp/xdg" gives
    // "/tmp/xdg/rider", while "/tmp/from-env" is taken as it is. With nothing set the root is the
    // relative folder "data".
    const Case cases[] = {
        {"/tmp/from-env", "/tmp/xdg", "/tmp/home", "/tmp/from-env"},
        {nullptr, "/tmp/xdg", "/tmp/home", "/tmp/xdg/rider"},
        {"", "/tmp/xdg", "/tmp/home", "/tmp/xdg/rider"},  // empty counts as unset
        {nullptr, nullptr, "/tmp/home", "/tmp/home/.local/share/rider"},
        {nullptr, "", "/tmp/home", "/tmp/home/.local/share/rider"},
        {nullptr, "relative/xdg", "/tmp/home", "/tmp/home/.local/share/rider"},  // ignored
        {nullptr, nullptr, nullptr, "data"},
    };
    // A root set earlier would hide the environment. There is no reset between the rows, so Root
    // must look at the variables again on each call.
    engine::DataFolder::Reset();
    for (const Case& c : cases) {
        testing_support::ScopedEnvironment vars{
            {engine::DataFolder::kEnvironmentVariable, c.riderDataDir},
            {"XDG_DATA_HOME", c.xdgDataHome},
            {"HOME", c.home}};
        EXPECT_EQ(engine::DataFolder::Root(), std::filesystem::path(c.root)) << c.root;
    }
    testing_support::ScopedEnvironment vars{
        {engine::DataFolder::kEnvironmentVariable, "/tmp/from-env"}};
    // The variable stays set here, so the root set by hand is shown to outrank it, and Reset to
    // bring it back.
    engine::DataFolder::SetRoot("/tmp/elsewhere");
    EXPECT_EQ(engine::DataFolder::Root(), std::filesystem::path("/tmp/elsewhere"));
    EXPECT_EQ(engine::DataFolder::Resolve("x.txt").value(),
              std::filesystem::path("/tmp/elsewhere/x.txt"));
    EXPECT_FALSE(engine::DataFolder::Resolve("../x.txt").ok());
    engine::DataFolder::Reset();
    EXPECT_EQ(engine::DataFolder::Root(), std::filesystem::path("/tmp/from-env"));
}

}  // namespace
