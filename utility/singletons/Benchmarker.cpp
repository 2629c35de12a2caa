#include "utility/singletons/Benchmarker.h"

#include <charconv>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace QuillbeamGames {

namespace {
// Shortest text that reads back as the same float ("60", "59.5").
std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

std::shared_ptr<engine::Routine> Benchmarker::StarBenchmark(int sampleTime,
                                                            std::function<void(float)> callback) {
    return StartCoroutine(Measure(sampleTime, std::move(callback)));
}

engine::Block Benchmarker::Measure(int sampleTime, std::function<void(float)> callback) {
    engine::Log::Error("BenchMark Start");
    const double start = engine::Engine::Current().time();
    int frames = 0;
    while (engine::Engine::Current().time() - start < sampleTime) {
        ++frames;
        co_yield nullptr;
    }
    // A zero span would divide 0 by 0; it reports no rate instead of NaN.
    const float average =
        sampleTime > 0 ? static_cast<float>(frames) / static_cast<float>(sampleTime) : 0.0f;
    engine::Log::Error("BenchMark Done");
    engine::Log::Error("平均FPS :" + FloatText(average));
    if (callback) callback(average);
}

}  // namespace QuillbeamGames
