// Cost of one level calculation after a new best (the shipped 110-row table, 18 songs in three
// packs, the report to an offline board in memory), and of one offline report and load on a
// board file in a temporary folder (full sync: the disk's cost is in the figure).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/GameService.h"
#include "engine/OfflineGameService.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "game/systems/PlayerSystem.h"

namespace {

void BM_CalculateLevel(benchmark::State& state) {
    engine::GameService::Set(std::make_shared<engine::OfflineGameService>(""));
    Game::SongSaveDataManager library;
    std::vector<std::shared_ptr<Game::RuntimeSongData>> songs;
    for (int p = 0; p < 3; ++p) {
        auto pack = std::make_shared<Game::RuntimePackData>();
        for (int type = 0; type < 3; ++type) {
            auto group = std::make_shared<Game::RuntimeSongDataTypeDetail>();
            group->type = static_cast<Game::SongPackType>(type);
            for (int s = 0; s < 2; ++s) {
                auto song = std::make_shared<Game::RuntimeSongData>();
                song->score = 99000.0f + static_cast<float>(s);
                group->songDatas.push_back(song.get());
                songs.push_back(song);
            }
            pack->songDatas.push_back(group);
        }
        library.packDatas.push_back(pack);
    }
    auto players = Game::PlayerSystem::CreateForGame("total");
    players->songSaveDataManager = &library;
    for (auto _ : state) {
        players->CalculateLevel(false);
        benchmark::DoNotOptimize(players->CurrentLevel);
    }
    engine::GameService::Reset();
}
BENCHMARK(BM_CalculateLevel);

void BM_OfflineReportAndLoad(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("rider_bench_boards_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        engine::OfflineGameService service(folder / engine::GameService::kFileName);
        int64_t score = 0;
        for (auto _ : state) {
            bool reported = false;
            service.ReportScore(++score, "total", [&](bool ok) { reported = ok; });
            int32_t rank = 0;
            service.LoadScores("total", [&](engine::Result<engine::LeaderboardScores> r) {
                if (r) rank = r->localUserScore.rank;
            });
            benchmark::DoNotOptimize(reported);
            benchmark::DoNotOptimize(rank);
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OfflineReportAndLoad);

}  // namespace
