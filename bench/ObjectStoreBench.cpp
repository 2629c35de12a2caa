// A save-sized object (64 KiB) put and read back through each store, the request answered on
// the main thread as the game gets it: the folder store in a temporary folder, and the S3 test
// server when RIDER_TEST_S3 names one (scripts/s3-test-server start).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/JsonNode.h"
#include "engine/services/LocalObjectStore.h"
#include "engine/services/MainThreadHandoff.h"
#include "engine/services/S3ObjectStore.h"
#include "engine/services/StoreFile.h"

namespace {

// Each pass queues a Put and a Get of the same key on one store, waits until the store is idle,
// then runs the pending main-thread callbacks, which report through one shared flag. Both
// benchmarks only build their store and hand it to the same RoundTrip, so their figures differ by
// the store behind the interface alone. The payload is built once, on first use, and reused by
// every pass.
const engine::IObjectStore::Bytes& Payload() {
    static const engine::IObjectStore::Bytes bytes = [] {
        engine::IObjectStore::Bytes b(64 * 1024);
        // 131 and 251 share no factor, so the bytes run through all of 0 to 250 before the pattern
        // repeats: i = 1 gives 131, i = 2 gives 262 % 251 = 11.
        for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 131 % 251);
        return b;
    }();
    return bytes;
}

void RoundTrip(benchmark::State& state, engine::IObjectStore& store) {
    const std::string name = "bench/" + std::to_string(::getpid()) + "/data.vusk";
    for (auto _ : state) {
        bool ok = false;
        // The first callback assigns the flag and the second ANDs into it, so the result is right
        // only when they run in the order Put, then Get.
        store.Put(name, Payload(), {{"LastDownloadTime", "1700000000"}},
                  [&](auto result) { ok = result.ok(); });
        store.Get(name, Payload().size(), [&](auto result) { ok = ok && result.ok(); });
        // The callbacks hold a reference to a flag that lives for this pass only, so both must
        // have run before the pass ends: first the store finishes its work, then the handoff
        // delivers the answers.
        store.WaitIdle();
        engine::MainThreadHandoff::RunPending();
        // The flag starts out false, so a Put that was never answered counts as a failure too.
        if (!ok) {
            state.SkipWithError("the store failed");
            break;
        }
    }
    // The payload travels twice per pass, up and down: 2 * 65536 = 131072 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 2 * Payload().size()));
}

void BM_FolderStorePutAndGet64KiB(benchmark::State& state) {
    auto root = std::filesystem::temp_directory_path() /
                ("rider_bench_store_" + std::to_string(::getpid()));
    {
        // The inner block ends the store's life before its folder is removed below.
        engine::LocalObjectStore store(root, {"bench:bench", "bench-secret"});
        RoundTrip(state, store);
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_FolderStorePutAndGet64KiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_S3ServerPutAndGet64KiB(benchmark::State& state) {
    const char* file = std::getenv("RIDER_TEST_S3");
    // An unset variable is turned into a failed result, so the one check below covers it together
    // with a file that fails to read.
    auto root = file ? engine::StoreFile::Read(file)
                     : engine::Result<engine::JsonNode>(engine::Fail("unset"));
    if (!root) {
        state.SkipWithError("no S3 test server: RIDER_TEST_S3 is not set");
        return;
    }
    // A missing key gives an empty string, not an error.
    auto text = [](const engine::JsonNode& node, const char* key) {
        std::string value;
        if (const auto* field = node.Find(key)) (void)field->Read(value);
        return value;
    };
    engine::S3Location location{text(*root, "endpoint"), text(*root, "region"),
                                text(*root, "bucket"), 20};
    const auto* users = root->Find("users");
    // front() on an empty list is undefined, so this check has to come before it.
    if (!users || users->elements().empty()) {
        state.SkipWithError("the S3 test server names no user");
        return;
    }
    const auto& user = users->elements().front();
    engine::S3ObjectStore store(location, {text(user, "accessKey"), text(user, "secret")});
    RoundTrip(state, store);
}
BENCHMARK(BM_S3ServerPutAndGet64KiB)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
