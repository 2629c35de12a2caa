/*
 * Keeps a cloud-style object store in a local folder. Each access key gets an account folder
 * holding a key file and an "objects" tree, where an object is two files: its bytes and a JSON
 * metadata file beside them. Each request first passes Admit, which matches the keys, then
 * ObjectFile, which maps the name to a path inside the tree, and only then reads or writes. Writes
 * go through WriteAside, which swaps a finished file into place. Failures travel up as typed
 * results, and reads check the bytes against the recorded size and digest.
 */
#include "engine/services/LocalObjectStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/JsonNode.h"
#include "engine/WallClock.h"
#include "engine/services/Sha256Digest.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
using Failure = ObjectStoreFailure;

template <class T>
ObjectStoreResult<T> Failed(Failure failure, std::string why) {
    return ObjectStoreResult<T>::Failed(failure, std::move(why));
}

// Whether `path` (made of the root and checked names) lies inside `root`, symlinks resolved.
bool Inside(const fs::path& root, const fs::path& path) {
    // weakly_canonical also accepts paths whose last parts do not exist yet, which a first put
    // needs; an error in resolving counts as outside.
    std::error_code ec;
    fs::path base = fs::weakly_canonical(root, ec);
    if (ec) return false;
    fs::path full = fs::weakly_canonical(path, ec);
    if (ec) return false;
    // Compares whole path components, so with the root /s/objects the path /s/objects/a passes
    // while /s/objects2/a fails. The root itself fails too, as nothing of the path is left after
    // it.
    auto [end, rest] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    return end == base.end() && rest != full.end();
}

// Reads a file of at most maxBytes; the size is checked before the buffer is allocated, so an
// oversized file costs no memory.
ObjectStoreResult<std::string> ReadWhole(const fs::path& file, uint64_t maxBytes) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    if (ec) return Failed<std::string>(Failure::Missing, "no such object");
    if (size > maxBytes) return Failed<std::string>(Failure::OverCap, "over the cap");
    std::ifstream in(file, std::ios::binary);
    std::string data(size, '\0');
    // Too few bytes, or one still left after them, means the file is not the size measured above;
    // an empty file passes.
    if (!in.read(data.data(), static_cast<std::streamsize>(size)) || in.peek() != EOF)
        return Failed<std::string>(Failure::Malformed, "the stored file cannot be read whole");
    return data;
}
}  // namespace

// The folder name comes from the access key alone, "k" and 32 hex digits, while the recorded
// digest covers the secret too. A right access key with a wrong secret thus finds the same folder
// and is denied by Check. The newline keeps pairs such as "ab","c" and "a","bc" from giving the
// same digest.
LocalObjectStore::LocalObjectStore(fs::path root, ObjectStoreCredentials keys)
    : m_root(std::move(root)),
      m_account("k" + Sha256Digest::Hex(keys.accessKey).substr(0, 32)),
      m_keyDigest(Sha256Digest::Hex(keys.accessKey + "\n" + keys.secret)) {}

// Stops the worker in the destructor's body, because this class's members are destroyed right
// after it.
LocalObjectStore::~LocalObjectStore() {
    StopWorker();
}

std::string LocalObjectStore::Describe() const {
    return "folder " + m_root.string();
}

// Decides whether these keys may use their account folder. With `claim` (puts) an unowned folder
// is made and its key file written; without it nothing is created. True means the recorded digest
// is this store's own.
ObjectStoreResult<bool> LocalObjectStore::Admit(bool claim) {
    fs::path account = AccountFolder();
    std::error_code ec;
    if (!claim) {
        // Reads never claim a folder: keys that were never used to put hold nothing.
        if (!fs::exists(account / kOwnerFile, ec))
            return Failed<bool>(Failure::Missing, "no such object in the store");
        return Check(account / kOwnerFile);
    }
    fs::create_directories(m_root, ec);
    // Folder mode 0700 leaves access to the owning user only. An existing folder is fine, as the
    // key file decides whose it is; a root that could not be made above shows up here as mkdir's
    // error.
    if (::mkdir(account.c_str(), 0700) != 0 && errno != EEXIST)
        return Failed<bool>(Failure::Server, "the store folder cannot be made: " +
                                                 std::string(std::strerror(errno)));
    fs::path owner = account / kOwnerFile;
    // O_EXCL: of two first requests racing for one folder, one claims it and the other reads.
    int fd = ::open(owner.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        std::string line = m_keyDigest + "\n";
        bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
        ::close(fd);
        // A cut-off digest would match no keys and lock out every later request, so the partial
        // file is removed and the next put can claim the folder again.
        if (!written) {
            fs::remove(owner, ec);
            return Failed<bool>(Failure::Server, "the store folder's key file cannot be written");
        }
        return true;
    }
    // errno still belongs to open here, as nothing has run in between. Only an existing key file
    // leads on to the comparison below.
    if (errno != EEXIST)
        return Failed<bool>(Failure::Server, "the store folder's key file cannot be made: " +
                                                 std::string(std::strerror(errno)));
    return Check(owner);
}

// Compares the key file's first line with this store's digest. A file that cannot be opened gives
// an empty line, which does not match, so it ends as Denied.
ObjectStoreResult<bool> LocalObjectStore::Check(const fs::path& owner) const {
    std::ifstream in(owner);
    std::string recorded;
    std::getline(in, recorded);
    if (recorded != m_keyDigest)
        return Failed<bool>(Failure::Denied, "access denied: the keys do not open this store");
    return true;
}

// Maps an object name to its file under "objects", a folder apart from the key file so that no
// object can take the key file's place. An absolute name would replace the whole path in the join,
// and ".." could climb out of it; Inside turns both into Refused.
ObjectStoreResult<fs::path> LocalObjectStore::ObjectFile(const std::string& name) const {
    fs::path objects = AccountFolder() / "objects";
    fs::path file = objects / name;
    if (!Inside(objects, file))
        return Failed<fs::path>(Failure::Refused, "the object name leads outside the store");
    return file;
}

// Loads and checks an object's metadata file. Absent files give Missing and unusable content gives
// Malformed, so a caller can tell "never stored" from "damaged".
ObjectStoreResult<LocalObjectStore::Stored> LocalObjectStore::ReadMetadata(
    const std::string& name, const fs::path& file) const {
    fs::path metaFile = file;
    metaFile += kMetadataSuffix;
    std::error_code ec;
    // An object exists only when both of its files do; one without the other counts as missing.
    if (!fs::is_regular_file(metaFile, ec) || !fs::is_regular_file(file, ec))
        return Failed<Stored>(Failure::Missing, "no object \"" + name + "\" in the store");
    // Metadata over 65536 bytes fails as Malformed, not OverCap, which is kept for the caller's
    // own limit on the object's bytes.
    auto text = ReadWhole(metaFile, 64 * 1024);
    if (!text) return Failed<Stored>(Failure::Malformed, "the object's metadata cannot be read");
    auto root = JsonNode::Parse(*text);
    if (!root || !root->IsObject())
        return Failed<Stored>(Failure::Malformed, "the object's metadata is not a JSON object");
    Stored stored;
    stored.metadata.name = name;
    int64_t size = -1;
    int64_t updated = 0;
    const JsonNode* sizeNode = root->Find("size");
    const JsonNode* updatedNode = root->Find("updated");
    const JsonNode* shaNode = root->Find("sha256");
    const JsonNode* customNode = root->Find("custom");
    // All four fields are required. The negative check must come before the cast to unsigned
    // below, where -1 would turn into an enormous size.
    if (!sizeNode || sizeNode->Read(size) != JsonNode::Fit::Ok || size < 0 || !updatedNode ||
        updatedNode->Read(updated) != JsonNode::Fit::Ok || !shaNode ||
        shaNode->Read(stored.sha256) != JsonNode::Fit::Ok || !customNode || !customNode->IsObject())
        return Failed<Stored>(Failure::Malformed, "the object's metadata lacks a field");
    stored.metadata.size = static_cast<uint64_t>(size);
    stored.metadata.updated = DateTime::FromUnixMillis(updated);
    for (const auto& [key, value] : customNode->fields()) {
        std::string text;
        if (value.Read(text) != JsonNode::Fit::Ok)
            return Failed<Stored>(Failure::Malformed, "a metadata entry is not a text");
        stored.metadata.custom[key] = std::move(text);
    }
    return stored;
}

// Writes to a temporary file in the target's own folder, then renames it over the target. Readers
// see either the old file or the new one whole, and a failed write leaves the old one as it was.
ObjectStoreResult<bool> LocalObjectStore::WriteAside(const fs::path& file, const void* data,
                                                     size_t size) {
    std::ostringstream suffix;
    // Process id, thread id and a counter keep the temporary names of concurrent writers apart.
    suffix << "~tmp-" << ::getpid() << "-" << std::this_thread::get_id() << "-" << ++m_writes;
    fs::path aside = file;
    aside += suffix.str();
    std::error_code ec;
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.flush();
        // Checked after the flush, so a full disk is noticed before the rename can replace a good
        // file.
        if (!out) {
            fs::remove(aside, ec);
            return Failed<bool>(Failure::Server, "the object cannot be written");
        }
    }
    fs::rename(aside, file, ec);
    if (ec) {
        fs::remove(aside, ec);
        return Failed<bool>(Failure::Server, "the object cannot be put in place: " + ec.message());
    }
    return true;
}

// Writes the metadata file in the form ReadMetadata requires; a field renamed or dropped on one
// side alone makes stored objects Malformed.
ObjectStoreResult<bool> LocalObjectStore::WriteMetadata(const fs::path& file,
                                                        const Stored& stored) {
    JsonNode custom = JsonNode::Object();
    for (const auto& [key, value] : stored.metadata.custom) custom.Set(key, JsonNode::Text(value));
    JsonNode root = JsonNode::Object();
    root.Set("size", JsonNode::Integer(static_cast<int64_t>(stored.metadata.size)));
    root.Set("updated", JsonNode::Integer(stored.metadata.updated.UnixMillis()));
    root.Set("sha256", JsonNode::Text(stored.sha256));
    root.Set("custom", std::move(custom));
    std::string text = root.Dump() + "\n";
    fs::path metaFile = file;
    metaFile += kMetadataSuffix;
    return WriteAside(metaFile, text.data(), text.size());
}

ObjectStoreResult<ObjectMetadata> LocalObjectStore::DoPut(const std::string& name,
                                                          const Bytes& bytes,
                                                          const ObjectMetadata::Custom& custom,
                                                          const Progress& progress) {
    // The only request that claims an account folder; the others pass false and so need an earlier
    // put with the same keys.
    if (auto admitted = Admit(true); !admitted)
        return ObjectStoreResult<ObjectMetadata>::FailedAs(admitted);
    auto file = ObjectFile(name);
    if (!file) return ObjectStoreResult<ObjectMetadata>::FailedAs(file);
    std::error_code ec;
    fs::create_directories(file->parent_path(), ec);
    // Checked again now that the folders exist: ObjectFile could resolve only the parts present at
    // the time, and a part that has since become a symlink could lead elsewhere.
    if (ec || !Inside(AccountFolder() / "objects", *file))
        return Failed<ObjectMetadata>(Failure::Refused,
                                      "the object's folder cannot be made in the store");
    Stored stored;
    stored.metadata.name = name;
    stored.metadata.size = bytes.size();
    stored.metadata.updated = DateTime::FromUnixMillis(WallClock::NowUnixMillis());
    stored.metadata.custom = custom;
    stored.sha256 = Sha256Digest::Hex(bytes);
    // Bytes go first and metadata second, so a new object whose metadata was never written still
    // reads as Missing.
    if (auto written = WriteAside(*file, bytes.data(), bytes.size()); !written)
        return ObjectStoreResult<ObjectMetadata>::FailedAs(written);
    // Reported once, with the full size, as the bytes are written in a single step.
    if (progress) progress(bytes.size(), bytes.size());
    if (auto written = WriteMetadata(*file, stored); !written)
        return ObjectStoreResult<ObjectMetadata>::FailedAs(written);
    return stored.metadata;
}

ObjectStoreResult<IObjectStore::Bytes> LocalObjectStore::DoGet(const std::string& name,
                                                               uint64_t maxBytes,
                                                               const Progress& progress) {
    if (auto admitted = Admit(false); !admitted)
        return ObjectStoreResult<Bytes>::FailedAs(admitted);
    auto file = ObjectFile(name);
    if (!file) return ObjectStoreResult<Bytes>::FailedAs(file);
    auto stored = ReadMetadata(name, *file);
    if (!stored) return ObjectStoreResult<Bytes>::FailedAs(stored);
    // The recorded size is compared first, so an object over the cap is refused without opening
    // its bytes.
    if (stored->metadata.size > maxBytes)
        return Failed<Bytes>(Failure::OverCap, "the object \"" + name + "\" holds " +
                                                   std::to_string(stored->metadata.size) +
                                                   " bytes, over the cap of " +
                                                   std::to_string(maxBytes));
    auto data = ReadWhole(*file, maxBytes);
    if (!data) {
        // The recorded size passed the cap above, so a file over it disagrees with its metadata.
        // With 100 bytes recorded, a cap of 200 and a 300-byte file, the answer is Malformed.
        if (data.failure() == Failure::OverCap)
            return Failed<Bytes>(Failure::Malformed,
                                 "the object \"" + name + "\" does not match its metadata");
        return ObjectStoreResult<Bytes>::FailedAs(data);
    }
    // The digest catches changed content that kept its length, which the size alone would miss.
    if (data->size() != stored->metadata.size || Sha256Digest::Hex(*data) != stored->sha256)
        return Failed<Bytes>(Failure::Malformed,
                             "the object \"" + name + "\" does not match its metadata");
    if (progress) progress(data->size(), data->size());
    return Bytes(data->begin(), data->end());
}

ObjectStoreResult<ObjectMetadata> LocalObjectStore::DoGetMetadata(const std::string& name) {
    if (auto admitted = Admit(false); !admitted)
        return ObjectStoreResult<ObjectMetadata>::FailedAs(admitted);
    auto file = ObjectFile(name);
    if (!file) return ObjectStoreResult<ObjectMetadata>::FailedAs(file);
    auto stored = ReadMetadata(name, *file);
    if (!stored) return ObjectStoreResult<ObjectMetadata>::FailedAs(stored);
    return stored->metadata;
}

// Reads the stored metadata first because the size and digest must be carried over unchanged; the
// object's bytes are not touched.
ObjectStoreResult<ObjectMetadata> LocalObjectStore::DoUpdateMetadata(
    const std::string& name, const ObjectMetadata::Custom& custom) {
    if (auto admitted = Admit(false); !admitted)
        return ObjectStoreResult<ObjectMetadata>::FailedAs(admitted);
    auto file = ObjectFile(name);
    if (!file) return ObjectStoreResult<ObjectMetadata>::FailedAs(file);
    auto stored = ReadMetadata(name, *file);
    if (!stored) return ObjectStoreResult<ObjectMetadata>::FailedAs(stored);
    // Replaces the whole map, so an entry left out of `custom` is removed.
    stored->metadata.custom = custom;
    stored->metadata.updated = DateTime::FromUnixMillis(WallClock::NowUnixMillis());
    if (auto written = WriteMetadata(*file, *stored); !written)
        return ObjectStoreResult<ObjectMetadata>::FailedAs(written);
    return stored->metadata;
}

}  // namespace engine
