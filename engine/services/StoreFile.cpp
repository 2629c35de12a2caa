/*
 * Reads, sets aside and replaces small JSON files, reporting failures through Result. The two
 * operations that change the disk ask DataFolder::Writable first, while Read works in a read-only
 * folder too.
 */
#include "engine/services/StoreFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/DataFolder.h"

namespace engine {

Result<JsonNode> StoreFile::Read(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return Fail("no such file", ErrorKind::NotFound);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // Streaming an empty file sets the fail bit on the output stream, not on the input, so an
    // empty file passes the check below and is left to the parser to judge.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) return Fail("it cannot be read");
    auto root = JsonNode::Parse(text.str());
    if (!root) return Fail(root.why(), ErrorKind::Malformed);
    return root;
}

Result<std::filesystem::path> StoreFile::SetAside(const std::filesystem::path& file) {
    if (!DataFolder::Writable())
        return Fail("the data folder takes no writes", ErrorKind::ReadOnly);
    std::error_code ec;
    std::filesystem::path aside = file;
    aside += ".unreadable";
    // With ".unreadable" taken, the search tries ".unreadable.2", then ".unreadable.3", until a
    // name is free.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = file;
        aside += ".unreadable." + std::to_string(n);
    }
    std::filesystem::rename(file, aside, ec);
    if (ec) return Fail(ec.message());
    return aside;
}

Result<void> StoreFile::WriteAtomically(const std::filesystem::path& file,
                                        const std::string& text) {
    if (!DataFolder::Writable())
        return Fail("the data folder takes no writes", ErrorKind::ReadOnly);
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner scope closes the stream before the rename, since some platforms refuse to
        // rename an open file. The flush brings buffered write errors out before the stream is
        // tested.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text << '\n';
        out.flush();
        if (!out) return Fail("cannot write " + temporary.string());
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return Fail("cannot write " + file.string() + " (" + ec.message() + ")");
    }
    return {};
}

}  // namespace engine
