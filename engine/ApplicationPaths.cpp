/*
 * Works out the folders the program uses from overrides kept in one process-wide State and,
 * failing those, from the system. Both shipped folders go through Locate, which compares the
 * running program with the recorded build tree. LoadBuildTreeFile or SetBuildTree therefore has to
 * run before contentRoot or nativeLibraryFolder for the tree to count.
 */
#include "engine/ApplicationPaths.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>

namespace engine {

namespace {

// An empty optional means that nothing was set and the default applies.
struct State {
    std::optional<std::filesystem::path> cache;
    std::optional<std::filesystem::path> executable;
    std::optional<ApplicationPaths::BuildTree> build;
};

State& S() {
    static State state;
    return state;
}

// Compares the files themselves and not their spelling, so a path through a symbolic link still
// matches. A file that cannot be examined counts as different.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, error);
}

// `inTree` picks the member of BuildTree to return, which lets both folders share one search. For
// a program at /opt/game/bin/rider and "lib", the last step gives /opt/game/lib.
ApplicationPaths::Shipped Locate(const char* variable,
                                 std::filesystem::path ApplicationPaths::BuildTree::*inTree,
                                 const char* installed) {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv(variable); env && *env) return {env, variable};
    const auto& build = S().build;
    const std::filesystem::path program =
        ApplicationPaths::executablePath().value_or(std::filesystem::path());
    if (build && SameFile(program, build->program)) return {(*build).*inTree, "the build tree"};
    // The program lies at <prefix>/bin/<name>.
    std::filesystem::path prefix = program.parent_path().parent_path();
    return {prefix / installed, "the install prefix"};
}

}  // namespace

std::filesystem::path ApplicationPaths::temporaryCachePath() {
    if (S().cache) return *S().cache;
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    // The system call fails when the folder it finds is not usable as a directory; a fixed folder
    // then stands in.
    if (error) base = "/tmp";
    return base / "rider-cache";
}

void ApplicationPaths::SetTemporaryCachePath(std::filesystem::path path) {
    S().cache = std::move(path);
}

Result<std::filesystem::path> ApplicationPaths::executablePath() {
    if (S().executable) return *S().executable;
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return Fail("cannot read /proc/self/exe: " + error.message());
    return path;
}

void ApplicationPaths::SetExecutablePath(std::filesystem::path path) {
    S().executable = std::move(path);
}

void ApplicationPaths::SetBuildTree(BuildTree tree) {
    S().build = std::move(tree);
}

bool ApplicationPaths::LoadBuildTreeFile() {
    const std::filesystem::path program = executablePath().value_or(std::filesystem::path());
    if (program.empty()) return false;
    // The suffix is joined as text, because the path operator / would look for a file inside the
    // program's path.
    std::ifstream in(program.string() + kBuildTreeSuffix);
    if (!in) return false;
    BuildTree tree{program, {}, {}};
    std::string line;
    while (std::getline(in, line)) {
        // rfind at position 0 tests for a prefix, and 8 and 7 are the lengths of "content=" and
        // "native=". Other lines are ignored, and a repeated key takes its last value.
        if (line.rfind("content=", 0) == 0) tree.content = line.substr(8);
        if (line.rfind("native=", 0) == 0) tree.nativeLibraries = line.substr(7);
    }
    if (tree.content.empty() && tree.nativeLibraries.empty()) return false;
    SetBuildTree(std::move(tree));
    return true;
}

ApplicationPaths::Shipped ApplicationPaths::contentRoot() {
    return Locate(kContentVariable, &BuildTree::content, kInstalledContent);
}

ApplicationPaths::Shipped ApplicationPaths::nativeLibraryFolder() {
    return Locate(kNativeVariable, &BuildTree::nativeLibraries, kInstalledLibraries);
}

void ApplicationPaths::Reset() {
    // This also forgets a cache folder that was set.
    S() = State{};
}

}  // namespace engine
