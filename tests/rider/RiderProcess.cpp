/*
 * Runs a program as a child process with a chosen environment and working folder, and returns its
 * exit code and both outputs as strings. FreshUser prepares such a process inside a scratch
 * folder, the caller may still adjust it, and Run starts it and waits for its end. Scratch folders
 * delete themselves when they go out of scope, so the one given to FreshUser has to outlive every
 * Run that uses it. The remaining functions read, write and search the files and texts that tests
 * work with.
 */
#include "RiderProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace rider_test {

// The environment is the whole of what the child gets, apart from sanitizer options; nothing is
// inherited from the test process. A test that needs DISPLAY, for example, must add it to the
// result. With the scratch folder as working folder, plain file names in the arguments are found
// there.
RiderProcess FreshUser(const std::filesystem::path& program, const ScratchFolder& scratch,
                       std::vector<std::string> args) {
    RiderProcess p;
    p.program = program;
    p.args = std::move(args);
    p.environment = {{"HOME", (scratch.path() / "home").string()},
                     {"XDG_DATA_HOME", (scratch.path() / "xdg").string()},
                     {"PATH", "/usr/bin:/bin"}};
    p.workingFolder = scratch.path();
    return p;
}

Outcome RiderProcess::Run() const {
    // Output goes to files and not pipes, so a child that prints a lot cannot block while the
    // parent waits. The folder is removed when Run returns, after both files have been read.
    ScratchFolder capture;
    const std::string outFile = (capture.path() / "stdout").string();
    const std::string errFile = (capture.path() / "stderr").string();
    std::vector<std::string> words = {program.string()};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers lead into words, as envp's do into env, so neither list may change once they
    // are taken. Both are built before the fork because allocating memory is not allowed in the
    // child, and execve needs a null at the end of each.
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (const auto& [name, value] : environment) env.push_back(name + "=" + value);
        // A sanitized program reads the same suppressions and options as the tests (the libraries
        // it draws and plays with), unless the test gives its own.
#if defined(__SANITIZE_ADDRESS__)
    if (!environment.count("LSAN_OPTIONS"))
        env.push_back("LSAN_OPTIONS=suppressions=" RIDER_SANITIZER_DIR "/lsan.supp");
    if (!environment.count("ASAN_OPTIONS")) env.push_back("ASAN_OPTIONS=intercept_tls_get_addr=0");
#endif
#if defined(__SANITIZE_THREAD__)
    if (!environment.count("TSAN_OPTIONS"))
        env.push_back("TSAN_OPTIONS=suppressions=" RIDER_SANITIZER_DIR "/tsan.supp");
#endif
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // The child: only async-signal-safe calls from here on.
        int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The files are opened before the user changes, since the capture folder is writable by
        // its owner alone. Failed setup ends in 126, a failed change of user in 125 and a failed
        // execve in 127. _exit leaves without flushing output buffers copied from the test
        // process.
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
        if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0) ::_exit(126);
        if (user) {
            // The order matters: once setuid has given up root, the groups can no longer be
            // changed. The one number serves as both group and user id.
            if (::setgroups(0, nullptr) != 0 || ::setgid(*user) != 0 || ::setuid(*user) != 0)
                ::_exit(125);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait, so it is tried again.
    while (::waitpid(pid, &status, 0) < 0) {
    }
    Outcome outcome;
    // A child ended by a signal gives -1, which no normal exit can, as those codes run from 0 to
    // 255.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadFile(outFile);
    outcome.err = ReadFile(errFile);
    return outcome;
}

ScratchFolder::ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "rider_program_XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern holds the real path afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    m_path = pattern;
    // mkdtemp makes the folder private to its owner; others get read and enter rights so that a
    // child running as another user can work in it.
    std::filesystem::permissions(
        m_path, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                    std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                    std::filesystem::perms::others_exec);
}

ScratchFolder::~ScratchFolder() {
    // Every filesystem call here takes the error code, because an exception leaving a destructor
    // would end the test program.
    std::error_code ec;
    // Folders a test made read-only are opened again so that they can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Rights are added before the iterator steps into the folder, which it could not list
        // otherwise.
        if (it->is_directory(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(m_path, ec);
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Replaces one occurrence of from, the first at or after the place where after begins. If either
// text is absent it returns false and leaves the file unwritten.
bool ReplaceInTemplates(const std::filesystem::path& content, const std::string& after,
                        const std::string& from, const std::string& to) {
    const std::filesystem::path templates = content / "Views" / "ElementTemplates.json";
    std::string text = ReadFile(templates);
    const size_t start = text.find(after);
    const size_t at = start == std::string::npos ? start : text.find(from, start);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    WriteFile(templates, text);
    return true;
}

// Matches do not overlap: "aa" is counted twice in "aaaa". An empty part gives 0; without that
// check the search would not move forward.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); !part.empty() && at != std::string::npos;
         at = text.find(part, at + part.size()))
        ++n;
    return n;
}

}  // namespace rider_test
