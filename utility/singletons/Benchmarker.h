#pragma once
#include <functional>
#include <memory>

#include "engine/Routine.h"
#include "utility/singletons/SceneSingleton.h"

namespace QuillbeamGames {

// A frame-rate probe: counts the frames over a span of game time and reports the average.
class Benchmarker : public SceneSingleton<Benchmarker> {
  public:
    // Starts the measurement on this component: logs "BenchMark Start", counts every frame (the
    // current one included) while less than `sampleTime` seconds of game time have passed, then
    // logs "BenchMark Done" and "平均FPS :" with the average frames per second and calls
    // `callback` with it. A sample time of 0 or less measures nothing and reports 0.
    std::shared_ptr<engine::Routine> StarBenchmark(int sampleTime,
                                                   std::function<void(float)> callback);

  private:
    static engine::Block Measure(int sampleTime, std::function<void(float)> callback);
};

}  // namespace QuillbeamGames
