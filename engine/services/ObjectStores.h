#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Result.h"
#include "engine/Settings.h"
#include "engine/services/IObjectStore.h"
#include "engine/services/ObjectStoreCredentials.h"

namespace engine {

// Opens the object store the settings name, for one user's keys.
//
// With any "cloud.s3.*" entry the store is S3 (S3ObjectStore): "cloud.s3.endpoint" (an http://
// or https:// address), "cloud.s3.region" and "cloud.s3.bucket" must all be there, and
// "cloud.s3.timeoutSeconds" (a number, 30 when missing) bounds each request. Without them the
// store is a folder (LocalObjectStore): "cloud.folder" (relative to the settings file), else
// kDefaultFolder in the data folder. Incomplete settings, an address that is not http(s) or no
// keys: the store refuses to start, and the failure says why (naming the settings and the key,
// never the keys' values).
class ObjectStores {
  public:
    static constexpr const char* kFolderKey = "cloud.folder";
    static constexpr const char* kEndpointKey = "cloud.s3.endpoint";
    static constexpr const char* kRegionKey = "cloud.s3.region";
    static constexpr const char* kBucketKey = "cloud.s3.bucket";
    static constexpr const char* kTimeoutKey = "cloud.s3.timeoutSeconds";
    static constexpr const char* kDefaultFolder = "cloud_store";

    static Result<std::shared_ptr<IObjectStore>> Open(const Settings& settings,
                                                      const ObjectStoreCredentials& keys);
};

}  // namespace engine
