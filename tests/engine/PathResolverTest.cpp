#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/PathResolver.h"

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
        std::string why;
        EXPECT_FALSE(resolver.Resolve(c.path, &why).has_value()) << c.path;
        EXPECT_EQ(why, c.reason) << c.path;
    }
}

TEST(PathResolverTest, JoinsSafeRelativePathsUnderTheRoot) {
    PathResolver resolver("/data");
    EXPECT_EQ(resolver.Resolve("prefs.sqlite"), std::filesystem::path("/data/prefs.sqlite"));
    EXPECT_EQ(resolver.Resolve("logs/analytics.jsonl"),
              std::filesystem::path("/data/logs/analytics.jsonl"));
    EXPECT_EQ(resolver.Resolve("a..b/c.d"), std::filesystem::path("/data/a..b/c.d"));
    EXPECT_TRUE(PathResolver::IsSafeRelative("songs/"));
}

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedVariables {
public:
    ScopedVariables(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (auto [name, value] : values) {
            const char* old = std::getenv(name);
            m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            if (value) {
                ::setenv(name, value, 1);
            } else {
                ::unsetenv(name);
            }
        }
    }
    ~ScopedVariables() {
        for (auto& [name, value] : m_saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST(DataFolderTest, TheRootComesFromSetRootThenRiderDataDirThenTheDataHomeThenHome) {
    struct Case {
        const char* riderDataDir;
        const char* xdgDataHome;
        const char* home;
        const char* root;
    };
    const Case cases[] = {
        {"/tmp/from-env", "/tmp/xdg", "/tmp/home", "/tmp/from-env"},
        {nullptr, "/tmp/xdg", "/tmp/home", "/tmp/xdg/rider"},
        {"", "/tmp/xdg", "/tmp/home", "/tmp/xdg/rider"},          // empty counts as unset
        {nullptr, nullptr, "/tmp/home", "/tmp/home/.local/share/rider"},
        {nullptr, "", "/tmp/home", "/tmp/home/.local/share/rider"},
        {nullptr, "relative/xdg", "/tmp/home", "/tmp/home/.local/share/rider"},  // ignored
        {nullptr, nullptr, nullptr, "data"},
    };
    engine::DataFolder::Reset();
    for (const Case& c : cases) {
        ScopedVariables vars{{engine::DataFolder::kEnvironmentVariable, c.riderDataDir},
                             {"XDG_DATA_HOME", c.xdgDataHome},
                             {"HOME", c.home}};
        EXPECT_EQ(engine::DataFolder::Root(), std::filesystem::path(c.root)) << c.root;
    }
    ScopedVariables vars{{engine::DataFolder::kEnvironmentVariable, "/tmp/from-env"}};
    engine::DataFolder::SetRoot("/tmp/elsewhere");
    EXPECT_EQ(engine::DataFolder::Root(), std::filesystem::path("/tmp/elsewhere"));
    EXPECT_EQ(engine::DataFolder::Resolve("x.txt"), std::filesystem::path("/tmp/elsewhere/x.txt"));
    EXPECT_FALSE(engine::DataFolder::Resolve("../x.txt").has_value());
    engine::DataFolder::Reset();
    EXPECT_EQ(engine::DataFolder::Root(), std::filesystem::path("/tmp/from-env"));
}

}  // namespace
