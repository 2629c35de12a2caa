#include "engine/auth/LocalStoreKeys.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <utility>

#include "engine/JsonNode.h"
#include "engine/services/StoreFile.h"

namespace engine {

namespace {
std::string Named(const std::filesystem::path& file) {
    return "The store credentials file " + file.string();
}
}  // namespace

LocalStoreKeys::LocalStoreKeys(std::filesystem::path file) : m_file(std::move(file)) {}

Result<StoreCredentials> LocalStoreKeys::For(const AuthUser& user) const {
    struct stat info {};
    if (::stat(m_file.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return Fail(Named(m_file) + " does not exist: no store keys for any user",
                        ErrorKind::NotFound);
        return Fail(Named(m_file) + " cannot be read: " + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) return Fail(Named(m_file) + " is not a file", ErrorKind::Malformed);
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
    const JsonNode* entry = user.userId.empty() ? nullptr : document->Find(user.userId);
    if (!entry && !user.providers.empty()) {
        name = user.providers.front().uid;
        entry = name.empty() ? nullptr : document->Find(name);
    }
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

}  // namespace engine
