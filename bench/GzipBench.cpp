// Compression and decompression of a preference snapshot sized JSON text (about 64 KB).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "utility/utilitys/GzipCompressor.h"

namespace {

using QuillbeamGames::GzipCompressor;

std::string SnapshotText() {
    std::string json = "{\"TimeStamp\":1704096000,\"intData\":{";
    for (int i = 0; json.size() < 64 * 1024; ++i) {
        if (i > 0) json += ",";
        json += "\"PP_key_" + std::to_string(i) + "\":" + std::to_string(i * 7919 % 100000);
    }
    return json + "}}";
}

void BM_GzipCompress(benchmark::State& state) {
    const std::string text = SnapshotText();
    for (auto _ : state) benchmark::DoNotOptimize(GzipCompressor::Compress(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_GzipCompress);

void BM_GzipDecompress(benchmark::State& state) {
    const std::string text = SnapshotText();
    const auto packed = GzipCompressor::Compress(text);
    for (auto _ : state) benchmark::DoNotOptimize(GzipCompressor::Decompress(packed));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_GzipDecompress);

// A snapshot-sized download that inflates to 256 MiB of blanks, refused at the default 64 MiB cap:
// the time to reach the cap and stop (the buffer never grows past the cap).
void BM_GzipRefuseBombAtTheDefaultCap(benchmark::State& state) {
    // 256 members of 1 MiB each: the cap counts them together, and the bomb is made without
    // holding its payload, so the peak memory of the run is the cap's.
    const auto member = GzipCompressor::Compress(std::string(size_t{1} << 20, ' '));
    std::vector<uint8_t> bomb;
    for (int i = 0; i < 256; ++i) bomb.insert(bomb.end(), member.begin(), member.end());
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(GzipCompressor::Decompress(bomb));
            state.SkipWithError("the bomb was inflated");
        } catch (const QuillbeamGames::GzipError&) {
        }
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations() * GzipCompressor::kDefaultMaxOutputBytes));
}
BENCHMARK(BM_GzipRefuseBombAtTheDefaultCap)->Unit(benchmark::kMillisecond);

}  // namespace
