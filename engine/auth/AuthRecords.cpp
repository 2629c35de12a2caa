/*
 * Loads the offline accounts from their JSON file, looks them up and writes them back. Read checks
 * the document from the outside in and returns an error at the first entry that does not fit, so a
 * caller never gets a partly read set. Changes made through Put stay in memory until Write saves
 * the whole set.
 */
#include "engine/auth/AuthRecords.h"

#include <algorithm>

#include "engine/JsonNode.h"
#include "engine/services/StoreFile.h"

namespace engine {

namespace {
Error Bad(const std::filesystem::path& file, const std::string& what) {
    return Fail("The accounts file " + file.string() + ": " + what, ErrorKind::Malformed);
}

// False both for a missing key and for a value that does not read as a string, so callers report
// the two alike.
bool Text(const JsonNode& object, const char* key, std::string& out) {
    const JsonNode* node = object.Find(key);
    return node && node->Read(out) == JsonNode::Fit::Ok;
}
}  // namespace

Result<AuthRecords> AuthRecords::Read(const std::filesystem::path& file) {
    auto document = StoreFile::Read(file);
    if (!document) {
        // A missing file is the normal state before the first Write, so it counts as an empty set;
        // other read errors go to the caller.
        if (document.kind() == ErrorKind::NotFound) return AuthRecords{};
        return document.error();
    }
    if (!document->IsObject()) return Bad(file, "is not an object");
    int64_t version = 0;
    const JsonNode* versionNode = document->Find("version");
    if (!versionNode || versionNode->Read(version) != JsonNode::Fit::Ok)
        return Bad(file, "\"version\" is not an integer");
    // Checked before the users, so that a newer file with a different layout is reported as newer
    // and not as malformed. Versions below kVersion are read in the current layout.
    if (version > kVersion)
        return Fail("The accounts file " + file.string() + " is of a newer version (" +
                        std::to_string(version) + ")",
                    ErrorKind::NewerVersion);
    const JsonNode* users = document->Find("users");
    if (!users || users->type() != JsonNode::Type::Array)
        return Bad(file, "\"users\" is not a list");
    AuthRecords records;
    for (size_t i = 0; i < users->elements().size(); ++i) {
        const JsonNode& node = users->elements()[i];
        std::string where = "users[" + std::to_string(i) + "]";
        AuthUser user;
        // The id must not be empty because Put and FindUser tell users apart by it; an empty
        // display name is accepted.
        if (!node.IsObject() || !Text(node, "id", user.userId) || user.userId.empty() ||
            !Text(node, "displayName", user.displayName))
            return Bad(file, where + " is not a user");
        const JsonNode* providers = node.Find("providers");
        if (!providers || providers->type() != JsonNode::Type::Array)
            return Bad(file, where + ".providers is not a list");
        for (const JsonNode& entryNode : providers->elements()) {
            AuthProviderEntry entry;
            if (!entryNode.IsObject() || !Text(entryNode, "providerId", entry.providerId) ||
                !Text(entryNode, "uid", entry.uid) ||
                !Text(entryNode, "displayName", entry.displayName))
                return Bad(file, where + ".providers holds an entry that is not a provider");
            user.providers.push_back(std::move(entry));
        }
        // Going through Put keeps ids unique: if the file repeats an id, the later user replaces
        // the earlier one and takes its place in the list.
        records.Put(std::move(user));
    }
    return records;
}

Result<void> AuthRecords::Write(const std::filesystem::path& file) const {
    JsonNode users = JsonNode::Array();
    for (const AuthUser& user : m_users) {
        JsonNode providers = JsonNode::Array();
        for (const AuthProviderEntry& entry : user.providers)
            providers.Append(
                JsonNode::Object({{"providerId", JsonNode::Text(entry.providerId)},
                                  {"uid", JsonNode::Text(entry.uid)},
                                  {"displayName", JsonNode::Text(entry.displayName)}}));
        users.Append(JsonNode::Object({{"id", JsonNode::Text(user.userId)},
                                       {"displayName", JsonNode::Text(user.displayName)},
                                       {"providers", std::move(providers)}}));
    }
    JsonNode document =
        JsonNode::Object({{"version", JsonNode::Integer(kVersion)}, {"users", std::move(users)}});
    // The error code keeps create_directories from throwing and is not examined; the result
    // returned is that of the write alone.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    return StoreFile::WriteAtomically(file, document.Dump() + "\n");
}

// The pointer leads into m_users: a later Put may move the list's storage or overwrite the user,
// so copy what must outlive it.
const AuthUser* AuthRecords::FindUser(const std::string& userId) const {
    auto it = std::find_if(m_users.begin(), m_users.end(),
                           [&](const AuthUser& user) { return user.userId == userId; });
    return it == m_users.end() ? nullptr : &*it;
}

// If several users hold the same entry, the first in list order is returned; Put does not compare
// provider entries. The pointer has the same lifetime as FindUser's.
const AuthUser* AuthRecords::FindByProvider(const std::string& providerId,
                                            const std::string& uid) const {
    for (const AuthUser& user : m_users) {
        for (const AuthProviderEntry& entry : user.providers)
            if (entry.providerId == providerId && entry.uid == uid) return &user;
    }
    return nullptr;
}

// Replaces the user as a whole, providers included, so a caller adding one provider must pass the
// existing ones too.
void AuthRecords::Put(AuthUser user) {
    auto it = std::find_if(m_users.begin(), m_users.end(),
                           [&](const AuthUser& known) { return known.userId == user.userId; });
    if (it == m_users.end())
        m_users.push_back(std::move(user));
    else
        *it = std::move(user);
}

}  // namespace engine
