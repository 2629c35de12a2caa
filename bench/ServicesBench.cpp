// The offline services' own costs: a schedule rewrites the whole notification list (one atomic
// file write), and a fetch of the remote configuration reads its file, checks each value and
// writes the activated store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/services/MainThreadHandoff.h"
#include "engine/services/OfflineLocalNotifications.h"
#include "engine/services/OfflineRemoteConfig.h"

namespace {

namespace fs = std::filesystem;

// Returns an empty folder under the system's temp directory. The process id in the name keeps two
// runs at once apart, and whatever a former process with the same id left there is deleted first.
// The caller removes the folder.
fs::path Folder(const char* name) {
    fs::path p = fs::temp_directory_path() /
                 (std::string("rider_bench_") + name + "_" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

void BM_ScheduleWithPending(benchmark::State& state) {
    const fs::path folder = Folder("notifications");
    engine::OfflineLocalNotifications n(folder / "notifications.json");
    const int64_t far = int64_t{1} << 50;  // never due
    // With Arg(3) this fills in ids 0, 1 and 2 before timing starts. The timed call uses id 0
    // again, so it never brings in an id the list has not seen.
    for (int64_t id = 0; id < state.range(0); ++id)
        (void)n.Schedule({id, "ChannelId", "Backend/STORE_SUBTITLE", "Notification_FreeGift", far});
    for (auto _ : state) {
        auto r = n.Schedule({0, "ChannelId", "Backend/STORE_SUBTITLE", "again", far});
        benchmark::DoNotOptimize(r);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_ScheduleWithPending)->Arg(3)->Arg(100);

void BM_RemoteConfigFetchAndActivate(benchmark::State& state) {
    const fs::path folder = Folder("remote");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the config is given its path.
    std::ofstream(folder / "remote.json")
        << R"({"Camera_Type":"HugeRotation","InterstitialCD":2.5,"IsInvincibleWhileEasy":"false",
              "PP_SongBadge":"[]","PP_AdProvider":1,"PP_NativeAdOrTVPack":1})";
    engine::OfflineRemoteConfig config(folder / "store.json", folder / "remote.json");
    // Each key of the remote file has a default here, and five of the six differ from it
    // (InterstitialCD is 2.5 there and 30 here); only PP_SongBadge is the same.
    config.SetDefaultsAsync({{"Camera_Type", std::string("Default")},
                             {"InterstitialCD", 30.0f},
                             {"IsInvincibleWhileEasy", std::string("true")},
                             {"PP_SongBadge", std::string("[]")},
                             {"PP_AdProvider", int32_t{0}},
                             {"PP_NativeAdOrTVPack", int32_t{0}}},
                            nullptr);
    for (auto _ : state) {
        config.FetchAndActivateAsync(nullptr);
        // Waiting inside the timed loop charges each iteration with its own fetch and keeps
        // fetches from piling up.
        config.WaitIdle();
    }
    engine::MainThreadHandoff::Reset();
    fs::remove_all(folder);
}
BENCHMARK(BM_RemoteConfigFetchAndActivate);

}  // namespace
