/*
 * Finds a user's store keys in a JSON file and, when provisioning is on, adds keys for a user who
 * has none. A lookup checks the file's type and mode, parses it, then tries the user id and after
 * it the first provider's uid. Provisioning takes the parsed document, adds one entry and replaces
 * the whole file, so the other entries are carried over.
 */
#include "engine/auth/LocalStoreKeys.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>

#include "engine/JsonNode.h"
#include "engine/services/StoreFile.h"

namespace engine {

namespace {
std::string Named(const std::filesystem::path& file) {
    return "The store credentials file " + file.string();
}
}  // namespace

LocalStoreKeys::LocalStoreKeys(std::filesystem::path file, bool provision)
    : m_file(std::move(file)), m_provision(provision) {}

Result<StoreCredentials> LocalStoreKeys::For(const AuthUser& user) const {
    struct stat info {};
    if (::stat(m_file.c_str(), &info) != 0) {
        // Just a missing file starts an empty document. Any other stat error is reported, since
        // the file may exist and hold keys.
        if (errno == ENOENT && m_provision) return Provision(user, JsonNode::Object());
        if (errno == ENOENT)
            return Fail(Named(m_file) + " does not exist: no store keys for any user",
                        ErrorKind::NotFound);
        return Fail(Named(m_file) + " cannot be read: " + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) return Fail(Named(m_file) + " is not a file", ErrorKind::Malformed);
    // One group or other bit is enough to refuse, execute included: 0640 and 0601 fail, 0600 and
    // 0400 pass.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        std::ostringstream mode;
        mode << std::oct << (info.st_mode & 0777);
        return Fail(Named(m_file) + " can be read or written by others (mode 0" + mode.str() +
                        "): store keys must be owner-only (chmod 600)",
                    ErrorKind::Refused);
    }
    auto document = StoreFile::Read(m_file);
    if (!document) return document.error();
    if (!document->IsObject())
        return Fail(Named(m_file) + " is not an object", ErrorKind::Malformed);

    std::string name = user.userId;
    // An empty id is not looked up, so an entry named "" cannot match a user without an id.
    const JsonNode* entry = user.userId.empty() ? nullptr : document->Find(user.userId);
    if (!entry && !user.providers.empty()) {
        // `name` follows the lookup so that the error for a bad entry names the key that was
        // really used.
        name = user.providers.front().uid;
        entry = name.empty() ? nullptr : document->Find(name);
    }
    // Reached when no entry was found. An entry that exists but is malformed ends in the error
    // below and is not replaced by new keys.
    if (!entry && m_provision) return Provision(user, std::move(document).value());
    if (!entry)
        return Fail(Named(m_file) + " holds no store keys for the user " + user.userId,
                    ErrorKind::NotFound);
    StoreCredentials keys;
    const JsonNode* access = entry->IsObject() ? entry->Find("accessKey") : nullptr;
    const JsonNode* secret = entry->IsObject() ? entry->Find("secret") : nullptr;
    if (!access || access->Read(keys.accessKey) != JsonNode::Fit::Ok || keys.accessKey.empty() ||
        !secret || secret->Read(keys.secret) != JsonNode::Fit::Ok || keys.secret.empty())
        return Fail(Named(m_file) + ": the entry \"" + name +
                        "\" needs the texts \"accessKey\" and \"secret\"",
                    ErrorKind::Malformed);
    return keys;
}

Result<StoreCredentials> LocalStoreKeys::Provision(const AuthUser& user, JsonNode document) const {
    // An empty id would be stored under "", a name the lookup skips, so the keys could not be
    // found again.
    if (user.userId.empty()) return Fail("No store keys for a user without an id");
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        return Fail(Named(m_file) + ": no random bytes for a new secret");
    static constexpr char kHex[] = "0123456789abcdef";
    StoreCredentials keys;
    keys.accessKey = "local-" + user.userId;
    for (unsigned char b : bytes) {
        // High half first: the byte 0xa7 becomes "a7", and 32 bytes make 64 digits.
        keys.secret.push_back(kHex[b >> 4]);
        keys.secret.push_back(kHex[b & 0xf]);
    }
    document.Set(user.userId, JsonNode::Object({{"accessKey", JsonNode::Text(keys.accessKey)},
                                                {"secret", JsonNode::Text(keys.secret)}}));
    const std::string text = document.Dump() + "\n";
    std::error_code error;
    // The error code is not examined here; if the folder is still missing, the open below fails
    // and reports it.
    std::filesystem::create_directories(m_file.parent_path(), error);
    static std::atomic<unsigned> attempts{0};
    std::filesystem::path temp = m_file;
    // The process id separates processes and the counter separates threads. Staying beside the
    // target keeps the rename within one file system.
    temp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++attempts);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return Fail(Named(m_file) + " cannot be written: " + std::strerror(errno));
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // Synced before the rename, so the final name does not come to point at contents that are
    // still unwritten. A short write counts as a failure.
    written = ::fsync(fd) == 0 && written;
    ::close(fd);
    // The rename swaps the file in one step: a reader sees the old document or the new one, not a
    // part.
    if (!written || ::rename(temp.c_str(), m_file.c_str()) != 0) {
        ::unlink(temp.c_str());
        return Fail(Named(m_file) + " cannot be written");
    }
    return keys;
}

}  // namespace engine
