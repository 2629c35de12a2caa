/*
 * Picks and builds the object store from the settings: S3 when an S3 entry is present, a folder
 * otherwise. The S3 entries are read and checked into one location before the store is made, and
 * the first fault ends the opening with a Refused error that names the settings' source. The
 * user's keys are checked last on both paths, so a fault in the settings is reported ahead of
 * missing keys.
 */
#include "engine/services/ObjectStores.h"

#include <cctype>
#include <cmath>

#include "engine/DataFolder.h"
#include "engine/services/LocalObjectStore.h"
#include "engine/services/S3ObjectStore.h"

namespace engine {

namespace {
Error Refusal(const Settings& settings, const std::string& why) {
    return Fail("The object store cannot start: " + why + " (" + settings.source() + ")",
                ErrorKind::Refused);
}

Result<S3Location> ReadLocation(const Settings& settings) {
    S3Location location;
    // Pairs each required key with the field it fills, so all three get the same treatment: a
    // failed read or an empty text refuses the start.
    for (auto [key, out] : {std::pair{ObjectStores::kEndpointKey, &location.endpoint},
                            std::pair{ObjectStores::kRegionKey, &location.region},
                            std::pair{ObjectStores::kBucketKey, &location.bucket}}) {
        auto value = settings.String(key);
        if (!value) return Refusal(settings, value.why());
        if (value->empty()) return Refusal(settings, std::string(key) + " is empty");
        *out = *value;
    }
    const std::string& endpoint = location.endpoint;
    if (!endpoint.starts_with("http://") && !endpoint.starts_with("https://"))
        return Refusal(settings, std::string(ObjectStores::kEndpointKey) +
                                     " is not an http:// or https:// address");
    auto rest = std::string_view(endpoint).substr(endpoint.find("://") + 3);
    if (rest.empty() || rest.front() == '/')
        return Refusal(settings, std::string(ObjectStores::kEndpointKey) + " names no host");
    for (char c : endpoint) {
        if (c <= ' ' || c >= 0x7f || c == '?' || c == '#')
            return Refusal(settings, std::string(ObjectStores::kEndpointKey) +
                                         " holds a character an address cannot have");
    }
    while (location.endpoint.ends_with("/")) location.endpoint.pop_back();
    for (char c : location.bucket) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!ok)
            return Refusal(settings, std::string(ObjectStores::kBucketKey) +
                                         " is not a bucket name (lower-case letters, digits, "
                                         "\"-\" and \".\")");
    }
    for (char c : location.region) {
        bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
        if (!ok)
            return Refusal(settings,
                           std::string(ObjectStores::kRegionKey) + " is not a region name");
    }
    if (settings.Has(ObjectStores::kTimeoutKey)) {
        auto timeout = settings.Number(ObjectStores::kTimeoutKey);
        if (!timeout) return Refusal(settings, timeout.why());
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // too. The range is tested before rounding: 0.6 is refused although it would round to 1,
        // while 2.5 passes and becomes 3.
        if (!(*timeout >= 1 && *timeout <= 3600))
            return Refusal(settings, std::string(ObjectStores::kTimeoutKey) +
                                         " is not between 1 and 3600 seconds");
        location.timeoutSeconds = static_cast<long>(std::lround(*timeout));
    }
    return location;
}
}  // namespace

Result<std::shared_ptr<IObjectStore>> ObjectStores::Open(const Settings& settings,
                                                         const ObjectStoreCredentials& keys) {
    // One S3 entry is enough to choose S3. A lone timeout therefore ends in a refusal over the
    // missing endpoint, instead of quietly opening the folder store.
    bool s3 = settings.Has("cloud.s3") || settings.Has(kEndpointKey) || settings.Has(kRegionKey) ||
              settings.Has(kBucketKey) || settings.Has(kTimeoutKey);
    if (s3) {
        auto location = ReadLocation(settings);
        if (!location) return location.error();
        if (keys.empty()) return Refusal(settings, "the signed-in user has no store keys");
        return std::shared_ptr<IObjectStore>(std::make_shared<S3ObjectStore>(*location, keys));
    }
    std::filesystem::path folder;
    if (settings.Has(kFolderKey)) {
        auto path = settings.Path(kFolderKey);
        if (!path) return Refusal(settings, path.why());
        folder = *path;
    } else {
        folder = DataFolder::Root() / kDefaultFolder;
    }
    if (keys.empty()) return Refusal(settings, "the signed-in user has no store keys");
    return std::shared_ptr<IObjectStore>(std::make_shared<LocalObjectStore>(folder, keys));
}

}  // namespace engine
