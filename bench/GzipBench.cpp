// Compression and decompression of a preference snapshot sized JSON text (about 64 KB).
#include <benchmark/benchmark.h>

#include <string>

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

}  // namespace
