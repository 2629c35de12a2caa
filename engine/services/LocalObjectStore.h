#pragma once
#include <atomic>
#include <filesystem>
#include <string>

#include "engine/services/ObjectStoreCredentials.h"
#include "engine/services/ThreadedObjectStore.h"

namespace engine {

// The object store kept in a folder, the default when no S3 server is set: the stand-in for a
// cloud bucket on this machine (two data folders sharing one store folder are two devices of
// one account).
//
// Each access key has its own account folder under the root, "k" + the first 32 hexadecimal
// digits of its SHA-256, the way each key of the S3 server reaches its own bucket only. The
// first put of a key claims its folder: an owner-only file kOwnerFile holds the SHA-256 of key
// and secret, and a later request with another secret is Denied (reads never claim). Objects lie
// under "objects/" by their names; each one's metadata beside it, in "<name>~metadata.json" ("~" is
// never part of an object name). Both are written aside and renamed into place, the bytes
// first; a read checks the bytes against the SHA-256 their metadata records, so a write cut
// short reads as Malformed, never as another object. Names are checked (ObjectName) and every
// path is confirmed to lie inside the root before it is touched. Updated times come from
// engine::WallClock.
class LocalObjectStore final : public ThreadedObjectStore {
  public:
    static constexpr const char* kOwnerFile = "owner.key";
    static constexpr const char* kMetadataSuffix = "~metadata.json";

    LocalObjectStore(std::filesystem::path root, ObjectStoreCredentials keys);
    ~LocalObjectStore() override;

    std::string Describe() const override;
    const std::filesystem::path& root() const { return m_root; }
    // The account folder of these keys (tests).
    std::filesystem::path AccountFolder() const { return m_root / m_account; }

  protected:
    ObjectStoreResult<ObjectMetadata> DoPut(const std::string& name, const Bytes& bytes,
                                            const ObjectMetadata::Custom& custom,
                                            const Progress& progress) override;
    ObjectStoreResult<Bytes> DoGet(const std::string& name, uint64_t maxBytes,
                                   const Progress& progress) override;
    ObjectStoreResult<ObjectMetadata> DoGetMetadata(const std::string& name) override;
    ObjectStoreResult<ObjectMetadata> DoUpdateMetadata(
        const std::string& name, const ObjectMetadata::Custom& custom) override;

  private:
    struct Stored {
        ObjectMetadata metadata;
        std::string sha256;
    };
    // Checks the account folder's key (Denied for another secret); a write claims a folder no
    // key has claimed yet, a read of such a folder finds nothing (Missing).
    ObjectStoreResult<bool> Admit(bool claim);
    ObjectStoreResult<bool> Check(const std::filesystem::path& owner) const;
    // The object's file, checked to lie inside the root.
    ObjectStoreResult<std::filesystem::path> ObjectFile(const std::string& name) const;
    ObjectStoreResult<Stored> ReadMetadata(const std::string& name,
                                           const std::filesystem::path& file) const;
    ObjectStoreResult<bool> WriteMetadata(const std::filesystem::path& file, const Stored& stored);
    ObjectStoreResult<bool> WriteAside(const std::filesystem::path& file, const void* data,
                                       size_t size);

    const std::filesystem::path m_root;
    const std::string m_account;
    const std::string m_keyDigest;
    std::atomic<uint64_t> m_writes{0};  // names the temporary files
};

}  // namespace engine
