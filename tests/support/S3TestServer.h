#pragma once
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonNode.h"
#include "engine/services/ObjectStoreCredentials.h"
#include "engine/services/S3ObjectStore.h"
#include "engine/services/StoreFile.h"

namespace testing_support {

// The S3 test server that scripts/test starts around the tests (scripts/s3-test-server): its
// description file is named by RIDER_TEST_S3. Tests that need the server skip when it is not
// running: GTEST_SKIP() << S3TestServer::kNotRunning.
struct S3TestServer {
    static constexpr const char* kEnvironmentVariable = "RIDER_TEST_S3";
    static constexpr const char* kNotRunning =
        "no S3 test server (RIDER_TEST_S3 is not set: scripts/test starts one with "
        "scripts/s3-test-server)";

    engine::S3Location location;
    // Each user is an account of its own, with its own bucket of the same name.
    std::vector<engine::ObjectStoreCredentials> users;

    // The running server, or nothing when RIDER_TEST_S3 is unset or its file unreadable.
    static std::optional<S3TestServer> Find() {
        const char* file = std::getenv(kEnvironmentVariable);
        if (!file || !*file) return std::nullopt;
        auto root = engine::StoreFile::Read(file);
        if (!root) return std::nullopt;
        S3TestServer server;
        auto text = [&](const engine::JsonNode& node, const char* key) {
            std::string value;
            if (const auto* field = node.Find(key)) (void)field->Read(value);
            return value;
        };
        server.location.endpoint = text(*root, "endpoint");
        server.location.region = text(*root, "region");
        server.location.bucket = text(*root, "bucket");
        server.location.timeoutSeconds = 20;
        if (const auto* users = root->Find("users")) {
            for (const auto& user : users->elements())
                server.users.push_back({text(user, "accessKey"), text(user, "secret")});
        }
        if (server.location.endpoint.empty() || server.users.size() < 2) return std::nullopt;
        return server;
    }
};

}  // namespace testing_support
