/*
 * Keeps one secret signing key per provider as a text file and creates it on first use. Reading
 * checks type, mode and format before decoding the digits to raw bytes. Creating writes a complete
 * temporary file, links it to the final name and reads that name back, so devices racing to make
 * the key end up with the same one.
 */
#include "engine/auth/ProviderKeyFile.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
constexpr size_t kKeyBytes = 32;
constexpr char kHex[] = "0123456789abcdef";

std::string Why(const std::filesystem::path& file, const std::string& what) {
    return "The provider key " + file.string() + " " + what;
}

// The key is kept as 64 hexadecimal digits.
Result<std::string> ReadKey(const std::filesystem::path& file) {
    struct stat info {};
    // The NotFound kind matters to LoadOrCreate, which makes a key for that kind alone.
    if (::stat(file.c_str(), &info) != 0)
        return Fail(Why(file, std::string("cannot be read: ") + std::strerror(errno)),
                    errno == ENOENT ? ErrorKind::NotFound : ErrorKind::Failed);
    if (!S_ISREG(info.st_mode)) return Fail(Why(file, "is not a file"), ErrorKind::Malformed);
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        std::ostringstream mode;
        mode << std::oct << (info.st_mode & 0777);
        return Fail(Why(file, "can be read or written by others (mode 0" + mode.str() +
                                  "): it must be owner-only (chmod 600)"),
                    ErrorKind::Refused);
    }
    std::ifstream in(file, std::ios::binary);
    std::string hex((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Catches a file that passed stat but could not be opened, which would otherwise look like an
    // empty key.
    if (!in.good() && !in.eof()) return Fail(Why(file, "cannot be read"));
    while (!hex.empty() && (hex.back() == '\n' || hex.back() == '\r')) hex.pop_back();
    if (hex.size() != kKeyBytes * 2) return Fail(Why(file, "is not a key"), ErrorKind::Malformed);
    std::string key;
    for (size_t i = 0; i < hex.size(); i += 2) {
        // Takes the lowercase digits that LoadOrCreate writes; an uppercase "A" gives -1 and the
        // file is refused as no key.
        auto digit = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            return -1;
        };
        int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return Fail(Why(file, "is not a key"), ErrorKind::Malformed);
        // Two digits make one byte: "a7" gives 10 * 16 + 7 = 167. The length check above
        // guarantees that each digit has its partner.
        key.push_back(static_cast<char>(high * 16 + low));
    }
    return key;
}

Result<void> EnsureFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return Fail("The auth folder " + folder.string() + " cannot be made: " + error.message());
    return {};
}
}  // namespace

std::filesystem::path ProviderKeyFile::PathFor(const std::filesystem::path& authFolder,
                                               const std::string& providerId) {
    // For the id "x" this is keys/x.key under the auth folder. The id goes into the path
    // unchanged, so it has to be usable as a file name.
    return authFolder / "keys" / (providerId + ".key");
}

Result<std::string> ProviderKeyFile::Load(const std::filesystem::path& authFolder,
                                          const std::string& providerId) {
    return ReadKey(PathFor(authFolder, providerId));
}

Result<std::string> ProviderKeyFile::LoadOrCreate(const std::filesystem::path& authFolder,
                                                  const std::string& providerId) {
    std::filesystem::path file = PathFor(authFolder, providerId);
    auto existing = ReadKey(file);
    // A malformed, unreadable or too widely readable key is returned as an error and not replaced:
    // a new key would make tokens signed with the old one fail their check.
    if (existing || existing.kind() != ErrorKind::NotFound) return existing;

    auto made = EnsureFolder(file.parent_path());
    if (!made) return made.error();
    ::chmod(file.parent_path().c_str(), 0700);

    // Key material is not one of the game's draws: it comes from the system's secure source, so
    // that no seed of the game's random source predicts it (and any thread may make it).
    unsigned char bytes[kKeyBytes];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        return Fail(Why(file, "cannot be made: no random bytes"));
    std::string hex;
    for (unsigned char b : bytes) {
        hex.push_back(kHex[b >> 4]);
        hex.push_back(kHex[b & 0xf]);
    }
    hex.push_back('\n');
    static std::atomic<unsigned> attempts{0};
    // Written whole under a private name, then linked in place: link fails when another device
    // made the key first, and then that key is the one read.
    std::filesystem::path temp = file;
    temp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++attempts);
    // Mode 0600 from the start means the key is at no moment open to others, and it passes the
    // mode check in ReadKey. O_EXCL refuses a name that already exists.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return Fail(Why(file, std::string("cannot be made: ") + std::strerror(errno)));
    bool written = ::write(fd, hex.data(), hex.size()) == static_cast<ssize_t>(hex.size());
    // fsync stands first so that it runs even after a failed write; both must succeed before the
    // file is linked.
    written = ::fsync(fd) == 0 && written;
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        return Fail(Why(file, "cannot be written"));
    }
    // Unlike a rename, a link does not replace an existing file, so a key already in use stays.
    int linked = ::link(temp.c_str(), file.c_str());
    // Saved at once because the unlink that follows may overwrite errno.
    int linkError = errno;
    ::unlink(temp.c_str());
    if (linked != 0 && linkError != EEXIST)
        return Fail(Why(file, std::string("cannot be made: ") + std::strerror(linkError)));
    // Read back instead of returning the bytes made above: after EEXIST those belong to no file,
    // and the key that won is the one to sign with.
    return ReadKey(file);
}

}  // namespace engine
