#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

// The start of every `rider` run from the splash scene, as the game starts: the splash's
// version line and each loading figure it shows, then its leaving, printed as they come
// ("rider: Ver.0.1.0-Android", "rider: loading 3%", ..., "rider: splash left at 41%").
class SplashReport {
  public:
    using Say = std::function<void(const std::string& line)>;
    // Registers the splash scene (the game scene must be registered), hooks the loader's figures
    // to `say` for the rest of the process, loads "Splash" and steps frames (`onFrame` after
    // each) until the game scene's application controller has started (the splash leaves
    // later, while the game runs), at most 20 s of frames. False when it did not start.
    static bool Boot(engine::Engine& engine, Say say, const std::function<void()>& onFrame);
    // The loop's unscaled time at the end of the frame that brought the game scene in (none
    // before): the start of the clock that touch scripts count in.
    static std::optional<double> GameSceneStart();
};
