#pragma once
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rider_test {

// What one run of a program printed and how it ended.
struct Outcome {
    int exitCode = -1;  // -1: it did not exit normally
    std::string out;
    std::string err;
};

// Runs a program as a user would start it: in a working folder of the test's own, with exactly
// the environment given (nothing is inherited, so the home folder of whoever runs the tests is
// never reached), optionally as another user.
class RiderProcess {
  public:
    std::filesystem::path program;
    std::vector<std::string> args;
    std::map<std::string, std::string> environment;
    std::filesystem::path workingFolder;
    std::optional<uid_t> user;  // with its group of the same number

    Outcome Run() const;
};

// A folder of the test's own, removed afterwards; others may enter it (a test that runs the
// program as another user needs that).
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

// `program` run by a fresh user: a home and a data home inside `scratch`, working there, and no
// variable of the program set.
RiderProcess FreshUser(const std::filesystem::path& program, const ScratchFolder& scratch,
                       std::vector<std::string> args);

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& text);
// Replaces `from` by `to` at its first place after `after` in the element templates of the
// content folder `content`; false, changing nothing, when either is not there.
bool ReplaceInTemplates(const std::filesystem::path& content, const std::string& after,
                        const std::string& from, const std::string& to);
// How often `part` occurs in `text`.
size_t Count(const std::string& text, const std::string& part);

}  // namespace rider_test
