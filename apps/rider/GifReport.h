#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace rider {

// What became of the run's GIF, said at the result. Main thread.
class GifReport {
  public:
    // Waits for the GIF's file to be complete, then: "rider: run GIF <path>", or why there is
    // none. Without a line break.
    static std::string Line(const engine::Engine& engine);
};

}  // namespace rider
